/*
 * Steers the game between the main screen and the board, and keeps the two progress numbers and
 * the sound switch in the preferences. Every route to a board, be it a first start, a win, a
 * replay or a loss, goes through PlayLevel, which stores the number before it asks GameManager for
 * the board. The stored number is what links the steps: PlayNextLevel and the loss path read it
 * back to know which level comes next or again. Transitions are tweens whose completion calls
 * start the next step, so the old board stays until its slide or shake has ended.
 */
#include "flow/CanvasManager.h"

#include <charconv>

#include <string>
#include <vector>

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "core/LevelManager.h"
#include "flow/CalmCamera.h"
#include "flow/Constant.h"
#include "flow/Music.h"
#include "flow/SettingManager.h"
#include "flow/Sound.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Sprite.h"
#include "platform/locale/Localization.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "services/RateUsManger.h"
#include "text/R3.h"
#include "text/TransManager.h"

namespace Trelvik::Pindrift {

using Platform::Preferences;
using Platform::Tweens;

// The highest level started so far, not the table's size in Level::maxLevel. Before anything is
// stored it is 1.
int CanvasManager::maxLevel() const { return Preferences::Current().GetInt(Constant::LEVEL_UNLOCKED, 1); }
int CanvasManager::lastLevel() const { return Preferences::Current().GetInt(Constant::LAST_LEVEL_PLAYED, 1); }

// Repairs both numbers before OnFirstRun shows the screen from which Play reads them.
void CanvasManager::OnCreate() {
    Preferences& prefs = Preferences::Current();
    LevelManager::KeepStartable(prefs, Constant::LAST_LEVEL_PLAYED);
    LevelManager::KeepStartable(prefs, Constant::LEVEL_UNLOCKED);
    prefs.Save();
}

void CanvasManager::OnFirstRun() { UIShow(); }

// The sound state is applied again at each showing, so the button matches the stored switch. The
// hold on taps is registered under this object, and UIHide must release it under the same one.
void CanvasManager::UIShow() {
    SetBtnSound();
    if (MainUI) MainUI->SetActive(true);
    InputTouch::BLOCK_INPUT->Hold(this, MainUI);
}

void CanvasManager::UIHide() {
    if (MainUI) MainUI->SetActive(false);
    InputTouch::BLOCK_INPUT->Release(this);
}

bool CanvasManager::MainScreenShown() const { return MainUI && MainUI->ActiveSelf(); }

void CanvasManager::OpenSettingUI() {
    if (Plus::SettingManager::Instance) Plus::SettingManager::Instance->UIShow();
}

// The main screen goes first, which also gives up its hold on taps; OpenSettingUI instead leaves
// it showing underneath.
void CanvasManager::OpenTrans() {
    UIHide();
    if (TransManager::instance) TransManager::instance->UIShow();
}

void CanvasManager::OpenRate() {
    UIHide();
    if (Plus::RateUsManger::instance) Plus::RateUsManger::instance->RateUIShow();
}

void CanvasManager::Play() {
    UIHide();
    PlayLevel(lastLevel(), true);
}

void CanvasManager::PlayLevel(int level, bool /*fromSuccess*/) {
    if (MainLevelTxt) {
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, level).ptr;
        // to_chars writes no terminating zero, so the view takes its length from the end pointer.
        // The largest int has 10 digits and fits the 16 characters.
        Platform::Localization::Current().FormatInto(MainLevelTxt->text, R3::strings::TxtLevelNum.Key(),
                                                     {std::string_view(number, static_cast<std::size_t>(end - number))});
    }
    Preferences& prefs = Preferences::Current();
    // The highest level only ever rises here: with 12 stored, starting level 5 sets the last level
    // to 5 and leaves 12 alone.
    if (level > maxLevel()) prefs.SetInt(Constant::LEVEL_UNLOCKED, level);
    prefs.SetInt(Constant::LAST_LEVEL_PLAYED, level);
    prefs.Save();
    if (GameManager::Instance) GameManager::Instance->CreateGame(level, false);
}

void CanvasManager::AnimationCameraSuccess() {
    if (GameManager* game = GameManager::Instance) {
        // Shooting stops before the slide, because the finished board is still there until the
        // slide out ends.
        game->canShoot = false;
        game->failCount = 0;
    }
    PlayNextLevel(true);
}

void CanvasManager::PlayNextLevel(bool fromSuccess) {
    // Worked out before the slide, since PlayLevel stores the new number only when the slide out
    // is over. With 7 stored, level 8 starts after 0.3 seconds, and the camera is back at rest 0.3
    // seconds later.
    const int last = LevelManager::NextLevel(lastLevel());
    Platform::Camera* camera = GetEngine().MainCamera();
    if (!camera) return;
    Platform::Transform& eye = camera->GetTransform();
    const Platform::Vec3 rest = CameraRest();
    Tweens::Current().Play(CalmCamera::MoveTo(eye, rest + Platform::Vec3{50, 0, 0}, Constant::DELAY_TRANSITION),
                           // The camera is found again rather than captured: a capture this small
                           // is kept without a heap allocation.
                           {.onComplete = [this, last, fromSuccess] {
                               Platform::Camera* view = GetEngine().MainCamera();
                               const Platform::Vec3 at = CameraRest();
                               // Without a camera at this point the level still starts, but there
                               // is no slide in and so no rating prompt. The jump from 50 to 50 on
                               // the other side makes the new board enter from the opposite side;
                               // with reduced motion Cut leaves the camera in place and the veil
                               // hides the change.
                               if (view) {
                                   view->orthographicSize = 20;
                                   CalmCamera::Cut(view->GetTransform(), at + Platform::Vec3{-50, 0, 0});
                               }
                               PlayLevel(last, fromSuccess);
                               if (view)
                                   Tweens::Current().Play(
                                       CalmCamera::MoveTo(view->GetTransform(), at, Constant::DELAY_TRANSITION),
                                       {.onComplete = [] { AskForRating(); }});
                           }});
}

void CanvasManager::AskForRating() {
    // The rate prompt's moment: a new level has slid in after a win or a skip. Only over the bare
    // game screen; a screen the player opened meanwhile is not covered, and the call not counted.
    if (Plus::RateUsManger::instance && !InputTouch::BLOCK_INPUT->Blocked())
        Plus::RateUsManger::instance->RateUIAutoShow();
}

// The fallback also has x = 0, which CalmCamera::MoveTo takes as the sign to uncover the board.
Platform::Vec3 CanvasManager::CameraRest() const {
    return GameManager::Instance ? GameManager::Instance->CameraRest() : Platform::Vec3{0, 0, -10};
}

void CanvasManager::ReplayCurrentLevel(int level, bool fromSuccess) {
    DOFadeDotManagerWithDelay(1);
    PlayLevel(level, fromSuccess);
}

void CanvasManager::AnimationCameraGameOver() {
    if (GameManager::Instance) GameManager::Instance->canShoot = false;
    Platform::Camera* camera = GetEngine().MainCamera();
    if (!camera) return;
    const Platform::ShakeSettings shake{.strength = 2, .vibrato = 20, .randomness = 90, .snapping = false, .fadeOut = true};
    Tweens::Current().Play(CalmCamera::Shake(*camera, Constant::DELAY_TRANSITION, shake),
                           {.onComplete = [this, camera] {
                               // Put back at rest explicitly, so that the next level does not
                               // start from wherever the shake left the camera.
                               camera->GetTransform().SetPosition(CameraRest());
                               // Both fades reach the same dots: they are found once.
                               FindDots();
                               // The fades are set up on the dots found before PlayLevel runs: out
                               // from 0 to 0.3 seconds, then in from 0.3 to 0.6. The level number
                               // is the one PlayLevel stored at the start, so a loss repeats the
                               // same level.
                               FadeFoundDots(0);
                               const int level = lastLevel();
                               FadeFoundDotsWithDelay(1);
                               PlayLevel(level, false);
                           }});
}

void CanvasManager::DOFadeDotManager(float a) {
    FindDots();
    FadeFoundDots(a);
}

void CanvasManager::DOFadeDotManagerWithDelay(float a) {
    FindDots();
    FadeFoundDotsWithDelay(a);
}

// The pointers are not owned and hold only while those dots exist, so search again before each new
// round of fades rather than rely on an earlier list.
void CanvasManager::FindDots() {
    foundDots_.clear();
    GetEngine().FindComponents(foundDots_);
}

void CanvasManager::FadeFoundDots(float a) {
    Tweens& tweens = Tweens::Current();
    for (DotManager* d : foundDots_)
        if (d->DotSprite) tweens.Play(Platform::FadeTo(*d->DotSprite, a, Constant::DELAY_TRANSITION));
}

// The delay equals the length of one fade, so this one begins as a FadeFoundDots started at the
// same moment ends.
void CanvasManager::FadeFoundDotsWithDelay(float a) {
    Tweens& tweens = Tweens::Current();
    for (DotManager* d : foundDots_)
        if (d->DotSprite)
            tweens.Play(Platform::FadeTo(*d->DotSprite, a, Constant::DELAY_TRANSITION), {.delay = Constant::DELAY_TRANSITION});
}

void CanvasManager::ShowSoundState(Platform::UiButton* button, bool on) {
    if (!button) return;
    const auto& children = button->GetObject().Children();
    if (children.size() > 0) children[0]->SetActive(on);
    if (children.size() > 1) children[1]->SetActive(!on);
}

// Applies the stored switch without writing it; a missing key counts as on.
void CanvasManager::SetBtnSound() {
    const bool on = Preferences::Current().GetInt(Constant::MUSIC, 1) != 0;
    if (on) {
        if (Music::instance) Music::instance->UnMute();
        if (Sound::instance) Sound::instance->UnMute();
    } else {
        if (Music::instance) Music::instance->Mute();
        if (Sound::instance) Sound::instance->Mute();
    }
    ShowSoundState(buttonSound, on);
}

// The music key alone decides the direction, and both keys are then written with the same value,
// so they stay in step. From 1, both players are muted, both keys become 0 and the button shows
// its second child.
void CanvasManager::TurnSound() {
    Preferences& prefs = Preferences::Current();
    const bool turnOff = prefs.GetInt(Constant::MUSIC, 1) == 1;
    if (turnOff) {
        if (Music::instance) Music::instance->Mute();
        if (Sound::instance) Sound::instance->Mute();
    } else {
        if (Music::instance) Music::instance->UnMute();
        if (Sound::instance) Sound::instance->UnMute();
    }
    prefs.SetInt(Constant::SOUND, turnOff ? 0 : 1);
    prefs.SetInt(Constant::MUSIC, turnOff ? 0 : 1);
    ShowSoundState(buttonSound, !turnOff);
    prefs.Save();
}

}  // namespace Trelvik::Pindrift
