#include "core/BoardFeedback.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/RingGuide.h"
#include "flow/Constant.h"
#include "flow/Sound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiText.h"

namespace Trelvik::Pindrift {

using Platform::Object;
using Platform::Tweens;

namespace {

// Runs an effect's progress from 0 to 1 over `seconds` of game time, its first look applied at
// once so it shows in the frame that asked for it. A new run of the same target replaces the last.
void Animate(const void* target, float seconds, const std::function<void(float)>& apply) {
    Tweens& tweens = Tweens::Current();
    tweens.KillTarget(target);
    apply(0.0f);
    tweens.Play(Platform::Progress(target, seconds, apply));
}

}  // namespace

void BoardFeedback::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BoardFeedback::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(lossFlash);
    map.Remap(ringGuide);
    map.Remap(winBurst);
    map.Remap(winCaption);
    map.Remap(hint);
}

void BoardFeedback::OnFirstRun() {
    if (hint) hint->GetObject().SetActive(false);
    if (winCaption) winCaption->GetObject().SetActive(false);
}

void BoardFeedback::Built(int level) {
    if (lossFlash) {
        Tweens::Current().KillTarget(lossFlash);
        lossFlash->GetObject().SetActive(false);
    }
    if (hint) hint->GetObject().SetActive(level == 1);
}

void BoardFeedback::Shot() {
    if (hint) hint->GetObject().SetActive(false);
    if (Sound::instance) Sound::instance->PlayLaunchSound();
}

void BoardFeedback::Won() {
    const GameManager* game = GameManager::Instance;
    if (winBurst && game && game->destroyerCollider) {
        Object& burst = winBurst->GetObject();
        // Building a level puts away every burst, this one too: it is moved back under the target.
        burst.GetTransform().SetLocalPosition({0, 0, 0});
        winBurst->startColor = game->destroyerCollider->color;
        burst.SetActive(true);
        winBurst->Play();
    }
    if (!winCaption) return;
    if (captionSize_ == 0) captionSize_ = winCaption->fontSize;
    Platform::UiText* caption = winCaption;
    const float size = captionSize_;
    Animate(caption, kCaptionSeconds, [caption, size](float p) {
        // Pops in over the first fifth, holds, and fades over the last third.
        const float in = std::min(1.0f, p / 0.2f);
        caption->fontSize = size * (0.75f + 0.25f * (1 - (1 - in) * (1 - in)));
        caption->color.a = p < 0.65f ? 1.0f : std::max(0.0f, (1 - p) / 0.35f);
        caption->GetObject().SetActive(p < 1);
    });
}

void BoardFeedback::Lost() {
    GameManager* game = GameManager::Instance;
    // The last win's caption may still be fading: it would contradict the loss.
    if (winCaption) {
        Tweens::Current().KillTarget(winCaption);
        winCaption->GetObject().SetActive(false);
        if (captionSize_ > 0) winCaption->fontSize = captionSize_;
    }
    if (ringGuide) ringGuide->Pulse(lossColor, Constant::DELAY_TRANSITION);
    if (!lossFlash || !game || !game->container) return;

    // The rim dot the shot touched: the one nearest a dot in flight. (The list of shots keeps
    // dots that stopped in earlier levels and went back to the pool; they are in flight no more.)
    std::vector<DotManager*>& rim = rim_;
    rim.clear();
    game->container->GetComponentsInChildren(rim, false);
    const Object* touched = nullptr;
    float nearest = std::numeric_limits<float>::max();
    static const std::vector<DotManager*> kNone;
    // A reference either way: a conditional of the list and a temporary would copy the list.
    const std::vector<DotManager*>& shots = game->lastShoots ? *game->lastShoots : kNone;
    for (const DotManager* shot : shots) {
        if (!shot->IsActive() || !shot->isMoving) continue;
        const Platform::Vec3 from = shot->GetTransform().Position();
        for (const DotManager* r : rim) {
            const float d = Platform::Distance(from, r->GetTransform().Position());
            if (d < nearest) {
                nearest = d;
                touched = &r->GetObject();
            }
        }
    }
    if (!touched) return;

    Platform::Sprite* flash = lossFlash;
    const Platform::Vec3 at = touched->GetTransform().Position();
    flash->GetTransform().SetPosition({at.x, at.y, -0.5f});  // in front of the dots
    flash->GetObject().SetActive(true);
    // Only this is captured: a capture this small is kept without a heap allocation.
    Animate(flash, Constant::DELAY_TRANSITION, [this](float p) {
        const Platform::Color color = lossColor;
        const float grow = 1 + 1.6f * (1 - (1 - p) * (1 - p));
        lossFlash->size = {grow, grow};
        lossFlash->color = {color.r, color.g, color.b, 1 - p};
        lossFlash->GetObject().SetActive(p < 1);
    });
}

}  // namespace Trelvik::Pindrift
