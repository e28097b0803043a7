#include "flow/WindowAnimeManager.h"

#include <algorithm>

#include "core/InputTouch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

using Platform::Tweens;

void WindowAnimeManager::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(MainUI);
    map.Remap(WindowUI);
}

float WindowAnimeManager::SlideDistance() const {
    const auto* rect = WindowUI ? WindowUI->GetComponent<Platform::UiRect>() : nullptr;
    const Platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return 1080;
    const float visible = static_cast<float>(GetEngine().ScreenWidth()) / canvas->ScaleFactor();
    return std::max(canvas->referenceWidth, visible);
}

void WindowAnimeManager::ShowWindowAnime() {
    if (!MainUI) {
        Platform::Log::Line("ShowWindowAnime: the scene has no MainUI");
        return;
    }
    closing_ = false;
    MainUI->SetActive(true);
    InputTouch::BLOCK_INPUT->Hold(this, MainUI);
    Tweens& tweens = Tweens::Current();
    // A close still under way must not finish over the opening (its end would hide the screen).
    if (auto* panel = WindowUI ? WindowUI->GetComponent<Platform::UiRect>() : nullptr) {
        tweens.KillTarget(panel);
        tweens.Play(Platform::AnchoredXTo(*panel, -SlideDistance(), 0));
        tweens.Play(Platform::AnchoredXTo(*panel, 0, AnimeDuration));
    }
    if (auto* backdrop = MainUI->GetComponent<Platform::UiImage>()) {
        tweens.KillTarget(backdrop);
        tweens.Play(Platform::ColorTo(*backdrop, kBackdropClosed, 0));
        tweens.Play(Platform::ColorTo(*backdrop, kBackdropOpen, AnimeDuration));
    }
}

void WindowAnimeManager::HideWindowAnime() {
    if (!MainUI) {
        Platform::Log::Line("HideWindowAnime: the scene has no MainUI");
        return;
    }
    Tweens& tweens = Tweens::Current();
    auto* backdrop = MainUI->GetComponent<Platform::UiImage>();
    // A close under way is left to finish: restarting it would kill the fade whose end lets go of
    // the board, and presses repeated faster than the fade would then hold the board for ever.
    if (closing_ && backdrop && tweens.HasTweens(backdrop)) return;
    closing_ = true;
    if (auto* panel = WindowUI ? WindowUI->GetComponent<Platform::UiRect>() : nullptr) {
        tweens.KillTarget(panel);
        tweens.Play(Platform::AnchoredXTo(*panel, SlideDistance(), AnimeDuration));
    }
    if (backdrop) {
        tweens.KillTarget(backdrop);
        tweens.Play(Platform::ColorTo(*backdrop, kBackdropClosed, AnimeDuration), {.onComplete = [this] { HideMainUI(); }});
    } else {
        HideMainUI();
    }
}

void WindowAnimeManager::HideMainUI() {
    closing_ = false;
    if (MainUI) MainUI->SetActive(false);
    InputTouch::BLOCK_INPUT->Release(this);
}

}  // namespace Trelvik::Pindrift
