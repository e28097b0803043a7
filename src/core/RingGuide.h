#pragma once
// A faint circle along the ring's path, so the player sees where the rim dots travel. It follows
// the ring's radius as the board sets it for the screen, and flares up in a colour for a moment
// when asked (a lost level).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Trelvik::Pindrift {

class RingGuide : public Platform::ComponentOf<RingGuide> {
public:
    Platform::Color color{1, 1, 1, 0.12f};  // its own look
    float thickness = 0.08f;                // world units

    // At once `flare`, three times as thick, then back to its own look over `seconds` of game time.
    void Pulse(Platform::Color flare, float seconds);
    void OnFrame() override;

private:
    Platform::Color flare_;
    float pulse_ = 0;  // 1 at the flare's height, 0 when over
};

}  // namespace Trelvik::Pindrift
