#pragma once
// A faint circle along the ring's path, so the player sees where the rim dots travel. It follows
// the ring's radius as the board sets it for the screen.
#include "platform/engine/Component.h"

namespace Trelvik::Pindrift {

class RingGuide : public Platform::ComponentOf<RingGuide> {
public:
    void OnFrame() override;
};

}  // namespace Trelvik::Pindrift
