/*
 * Fits a ring sprite to the board's radius each frame and blends its colour and thickness towards
 * a flare. Pulse sets the blend to 1 and starts a tween that runs it back to 0, while OnFrame
 * shows its current value.
 */
#include "core/RingGuide.h"

#include "core/GameManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/tween/TweenTargets.h"

namespace Trelvik::Pindrift {

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void RingGuide::Pulse(Platform::Color flare, float seconds) {
    Platform::Tweens& tweens = Platform::Tweens::Current();
    // A pulse still running would keep writing pulse_ against the new one.
    tweens.KillTarget(this);
    flare_ = flare;
    pulse_ = 1;
    OnFrame();  // seen in this frame already
    tweens.Play(Platform::Progress(this, seconds, [this](float p) { pulse_ = 1 - p; }));
}

void RingGuide::OnFrame() {
    Platform::Sprite* sprite = GetObject().GetComponent<Platform::Sprite>();
    const GameManager* game = GameManager::Instance;
    if (!sprite || !game) return;
    const float diameter = 2 * game->positionTouchBorder;
    sprite->size = {diameter, diameter};
    const float a = diameter > 0 ? color.a : 0.0f;
    sprite->color = {Mix(color.r, flare_.r, pulse_), Mix(color.g, flare_.g, pulse_), Mix(color.b, flare_.b, pulse_),
                     Mix(a, flare_.a, pulse_)};
    // Three times the resting thickness at pulse_ 1, twice at 0.5.
    sprite->thickness = thickness * (1 + 2 * pulse_);
}

}  // namespace Trelvik::Pindrift
