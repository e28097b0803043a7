#pragma once
// The game's flow: the main screen shown at launch, starting a level, moving on after a win,
// building the level again after a loss with the camera's transitions, and the player's progress
// (last level started, highest level started).
#include <vector>

#include "core/Singleton.h"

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
    void UIShow();
    void UIHide();
    void PlayLevel(int level, bool fromSuccess);
    void PlayNextLevel(bool fromSuccess);
    void ReplayCurrentLevel(int level, bool fromSuccess);
    void AnimationCameraSuccess();
    void AnimationCameraGameOver();
    void DOFadeDotManager(float a);
    void DOFadeDotManagerWithDelay(float a);
    void SetBtnSound();
    void TurnSound();

private:
    std::vector<DotManager*> foundDots_;  // kept, so fading the board allocates nothing once grown
};

}  // namespace Trelvik::Pindrift
