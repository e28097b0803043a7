#pragma once
// The game's flow: the main screen shown at launch, starting a level, moving on after a win,
// building the level again after a loss with the camera's transitions, and the player's progress
// (last level started, highest level started).
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Math.h"

namespace Platform {
class Object;
class UiText;
class UiButton;
}  // namespace Platform

namespace Trelvik::Pindrift {

class DotManager;

class CanvasManager : public Singleton<CanvasManager> {
public:
    // Scene references.
    Platform::Object* MainUI = nullptr;
    Platform::UiText* MainLevelTxt = nullptr;
    Platform::UiText* GameUILevelTxt = nullptr;
    Platform::UiText* DotsLevelNumTxt = nullptr;
    Platform::UiButton* buttonSound = nullptr;

    int maxLevel() const;
    int lastLevel() const;

    void OnCreate() override;
    void OnFirstRun() override;

    void Play();
    void OpenTrans();
    void OpenRate();
    void OpenSettingUI();
    // Shows the main screen, which keeps taps from the board until it hides.
    void UIShow();
    void UIHide();
    bool MainScreenShown() const;
    void PlayLevel(int level, bool fromSuccess);
    // After a win or a skip: the camera slides out, the next level starts, the camera slides in,
    // then the rate prompt is asked.
    void PlayNextLevel(bool fromSuccess);
    static void AskForRating();
    void ReplayCurrentLevel(int level, bool fromSuccess);
    void AnimationCameraSuccess();
    void AnimationCameraGameOver();
    void DOFadeDotManager(float a);
    void DOFadeDotManagerWithDelay(float a);
    void SetBtnSound();
    void TurnSound();
    // A sound button's first child shows "on", its second "off".
    static void ShowSoundState(Platform::UiButton* button, bool on);

private:
    // Where the board puts the camera at rest.
    Platform::Vec3 CameraRest() const;

    // The board's dots, found into foundDots_; and the fades of the dots found last.
    void FindDots();
    void FadeFoundDots(float a);
    void FadeFoundDotsWithDelay(float a);
    std::vector<DotManager*> foundDots_;  // kept, so fading the board allocates nothing once grown
};

}  // namespace Trelvik::Pindrift
