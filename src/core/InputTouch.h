#pragma once
// Reads taps once per frame and raises OnTouchScreen with the tap's position (pixels, origin
// bottom left). A shot key (Space, or Enter that the UI left alone) is a tap at the middle of the
// screen, clear of the corner the buttons keep. While BLOCK_INPUT holds any screen nothing is
// raised.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

// The screens open over the board, the main screen among them. Each screen holds the block while
// it shows and lets go of its own hold when it closes, so closing one screen never frees the
// board while another still shows.
class InputBlock {
public:
    // root: the screen's root object, where the keys find its buttons. Holding again, or letting
    // go of a screen that holds nothing, changes nothing.
    void Hold(const void* screen, Platform::Object* root);
    void Release(const void* screen);
    bool Blocked() const { return !holders_.empty(); }
    bool HeldBy(const void* screen) const;
    // The root of the open screen drawn on top (the one made last), or nullptr when none is open.
    Platform::Object* Front() const;

private:
    struct Holder {
        const void* screen;
        Platform::Object* root;
    };
    std::vector<Holder> holders_;
};

class InputTouch : public Platform::ComponentOf<InputTouch> {
public:
    using TouchScreen = Platform::Event<Platform::Vec2>;
    static inline Platform::SessionValue<TouchScreen> OnTouchScreen;
    static inline Platform::SessionValue<InputBlock> BLOCK_INPUT;

    void OnFrame() override;
};

}  // namespace Trelvik::Pindrift
