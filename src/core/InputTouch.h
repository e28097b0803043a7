#pragma once
// Reads taps once per frame and raises OnTouchScreen with the tap's position (pixels, origin
// bottom left). While BLOCK_INPUT is set nothing is raised: the screens over the board set it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SessionValue.h"

namespace Trelvik::Pindrift {

class InputTouch : public Platform::ComponentOf<InputTouch> {
public:
    using TouchScreen = Platform::Event<Platform::Vec2>;
    static inline Platform::SessionValue<TouchScreen> OnTouchScreen;
    static inline Platform::SessionValue<bool> BLOCK_INPUT{false};

    void OnFrame() override;
};

}  // namespace Trelvik::Pindrift
