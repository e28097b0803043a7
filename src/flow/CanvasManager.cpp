#include "flow/CanvasManager.h"

#include <charconv>

#include <string>
#include <vector>

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "flow/Constant.h"
#include "flow/Music.h"
#include "flow/Sound.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Sprite.h"
#include "platform/locale/Localization.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "text/R3.h"
#include "text/TransManager.h"

namespace Trelvik::Pindrift {

using Platform::Preferences;
using Platform::Tweens;

int CanvasManager::maxLevel() const { return Preferences::Current().GetInt(Constant::LEVEL_UNLOCKED, 1); }
int CanvasManager::lastLevel() const { return Preferences::Current().GetInt(Constant::LAST_LEVEL_PLAYED, 1); }

void CanvasManager::OnCreate() {
    Preferences& prefs = Preferences::Current();
    if (!prefs.HasKey(Constant::LAST_LEVEL_PLAYED)) prefs.SetInt(Constant::LAST_LEVEL_PLAYED, 1);
    if (!prefs.HasKey(Constant::LEVEL_UNLOCKED)) prefs.SetInt(Constant::LEVEL_UNLOCKED, 1);
    prefs.Save();
}

void CanvasManager::OnFirstRun() {
    InputTouch::BLOCK_INPUT = true;
    UIShow();
}

void CanvasManager::UIShow() {
    SetBtnSound();
    if (MainUI) MainUI->SetActive(true);
    InputTouch::BLOCK_INPUT = true;
}

void CanvasManager::UIHide() {
    if (MainUI) MainUI->SetActive(false);
    InputTouch::BLOCK_INPUT = false;
}

void CanvasManager::OpenTrans() {
    UIHide();
    if (TransManager::instance) TransManager::instance->UIShow();
}

void CanvasManager::Play() {
    UIHide();
    PlayLevel(lastLevel(), true);
}

void CanvasManager::PlayLevel(int level, bool /*fromSuccess*/) {
    if (MainLevelTxt) {
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, level).ptr;
        Platform::Localization::Current().FormatInto(MainLevelTxt->text, R3::strings::TxtLevelNum.Key(),
                                                     {std::string_view(number, static_cast<std::size_t>(end - number))});
    }
    Preferences& prefs = Preferences::Current();
    if (level > maxLevel()) prefs.SetInt(Constant::LEVEL_UNLOCKED, level);
    prefs.SetInt(Constant::LAST_LEVEL_PLAYED, level);
    prefs.Save();
    if (GameManager::Instance) GameManager::Instance->CreateGame(level, false);
}

void CanvasManager::AnimationCameraSuccess() {
    if (GameManager* game = GameManager::Instance) {
        game->canShoot = false;
        game->failCount = 0;
    }
    PlayNextLevel(true);
}

void CanvasManager::PlayNextLevel(bool fromSuccess) {
    const int last = lastLevel() + 1;
    Platform::Camera* camera = GetEngine().MainCamera();
    if (!camera) return;
    Platform::Transform& eye = camera->GetTransform();
    Tweens::Current().Play(Platform::MoveTo(eye, {50, 0, -10}, Constant::DELAY_TRANSITION),
                           // The camera is found again rather than captured: a capture this small
                           // is kept without a heap allocation.
                           {.onComplete = [this, last, fromSuccess] {
                               Platform::Camera* view = GetEngine().MainCamera();
                               if (view) {
                                   view->GetTransform().SetPosition({-50, 0, -10});
                                   view->orthographicSize = 20;
                               }
                               PlayLevel(last, fromSuccess);
                               if (view)
                                   Tweens::Current().Play(
                                       Platform::MoveTo(view->GetTransform(), {0, 0, -10}, Constant::DELAY_TRANSITION));
                           }});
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
    Tweens::Current().Play(Platform::ShakePosition(*camera, Constant::DELAY_TRANSITION, shake),
                           {.onComplete = [this, camera] {
                               camera->GetTransform().SetPosition({0, 0, -10});
                               DOFadeDotManager(0);
                               const int level = lastLevel();
                               DOFadeDotManagerWithDelay(1);
                               PlayLevel(level, false);
                           }});
}

void CanvasManager::DOFadeDotManager(float a) {
    foundDots_.clear();
    GetEngine().FindComponents(foundDots_);
    for (DotManager* d : foundDots_)
        if (d->DotSprite) Tweens::Current().Play(Platform::FadeTo(*d->DotSprite, a, Constant::DELAY_TRANSITION));
}

void CanvasManager::DOFadeDotManagerWithDelay(float a) {
    foundDots_.clear();
    GetEngine().FindComponents(foundDots_);
    for (DotManager* d : foundDots_)
        if (d->DotSprite)
            Tweens::Current().Play(Platform::FadeTo(*d->DotSprite, a, Constant::DELAY_TRANSITION),
                                   {.delay = Constant::DELAY_TRANSITION});
}

namespace {
// The sound button's first child shows "on", its second "off".
void ShowSoundState(Platform::UiButton* button, bool on) {
    if (!button) return;
    const auto& children = button->GetObject().Children();
    if (children.size() > 0) children[0]->SetActive(on);
    if (children.size() > 1) children[1]->SetActive(!on);
}
}  // namespace

void CanvasManager::SetBtnSound() {
    const bool on = Preferences::Current().GetInt("Music", 1) != 0;
    if (on) {
        if (Music::instance) Music::instance->UnMute();
        if (Sound::instance) Sound::instance->UnMute();
    } else {
        if (Music::instance) Music::instance->Mute();
        if (Sound::instance) Sound::instance->Mute();
    }
    ShowSoundState(buttonSound, on);
}

void CanvasManager::TurnSound() {
    Preferences& prefs = Preferences::Current();
    const bool turnOff = prefs.GetInt("Music", 1) == 1;
    if (turnOff) {
        if (Music::instance) Music::instance->Mute();
        if (Sound::instance) Sound::instance->Mute();
    } else {
        if (Music::instance) Music::instance->UnMute();
        if (Sound::instance) Sound::instance->UnMute();
    }
    prefs.SetInt("Sound", turnOff ? 0 : 1);
    prefs.SetInt("Music", turnOff ? 0 : 1);
    ShowSoundState(buttonSound, !turnOff);
    prefs.Save();
}

}  // namespace Trelvik::Pindrift
