#pragma once
// Reads taps once per frame and raises OnTouchScreen with the tap's position (pixels, origin
// bottom left). While BLOCK_INPUT holds any screen nothing is raised.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SessionValue.h"

namespace Trelvik::Pindrift {

// The screens open over the board, the main screen among them. Each screen holds the block while
// it shows and lets go of its own hold when it closes, so closing one screen never frees the
// board while another still shows.
class InputBlock {
public:
    // Holding again, or letting go of a screen that holds nothing, changes nothing.
    void Hold(const void* screen);
    void Release(const void* screen);
    bool Blocked() const { return !holders_.empty(); }
    bool HeldBy(const void* screen) const;

private:
    std::vector<const void*> holders_;
};

class InputTouch : public Platform::ComponentOf<InputTouch> {
public:
    using TouchScreen = Platform::Event<Platform::Vec2>;
    static inline Platform::SessionValue<TouchScreen> OnTouchScreen;
    static inline Platform::SessionValue<InputBlock> BLOCK_INPUT;

    void OnFrame() override;
};

}  // namespace Trelvik::Pindrift
