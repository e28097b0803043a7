/*
 * Replays queued events into one frame's input. The held pointer, its position and the background
 * state carry over between polls, while presses, releases and keys are reported just once. One
 * pointer at a time holds the press, and Apply ignores the others until it lets go.
 */
#include "platform/web/PointerInput.h"

namespace Platform::Web {

void PointerInput::Poll(FrameInput& input) {
    input = FrameInput{};
    input.primaryDown = held_;
    input.pointer = pointer_;
    bool wantBackground = background_;
    while (!queue_.empty()) {
        const Event& event = queue_.front();
        if (event.type == Event::Type::Hidden || event.type == Event::Type::Shown) {
            wantBackground = event.type == Event::Type::Hidden;
        } else if (!Apply(event, input)) {
            // The refused event stays at the front and opens the next poll, with everything behind
            // it still in order.
            break;
        }
        input.anyEvent = true;
        queue_.pop_front();
    }
    // Hidden and shown again between two frames is no visit to the background.
    if (wantBackground != background_) {
        background_ = wantBackground;
        input.background = background_;
    }
}

bool PointerInput::Apply(const Event& e, FrameInput& input) {
    using Type = Event::Type;
    const bool ours = held_ && holder_ == e.source && (e.source == Source::Mouse || e.id == touch_);
    switch (e.type) {
        case Type::Down: {
            if (held_) return true;  // a second finger, or the mouse while a finger is down
            // Ignores a mouse press that follows too soon after a finger was lifted, so one tap is
            // not counted twice.
            if (e.source == Source::Mouse && e.time - touchEnded_ < kCompatibilityMs) return true;
            // A frame can report one press. For down, up, down in the queue, the first poll gives
            // the press and release, and the next gives the second press.
            if (input.primaryPressed) return false;
            held_ = true;
            holder_ = e.source;
            touch_ = e.id;
            pointer_ = input.pointer = e.at;
            input.primaryPressed = input.primaryDown = true;
            input.touchBegan = e.source == Source::Touch;
            return true;
        }
        case Type::Move:
            // A mouse moves the pointer even with no button held; a finger does so only while it
            // holds the press.
            if (ours || (!held_ && e.source == Source::Mouse)) pointer_ = input.pointer = e.at;
            return true;
        case Type::Up:
        case Type::Cancel:
            if (!ours) return true;
            held_ = false;
            if (e.source == Source::Touch) touchEnded_ = e.time;
            pointer_ = input.pointer = e.at;
            input.primaryReleased = true;
            input.primaryDown = false;
            return true;
        case Type::Key:
            input.keysPressed.push_back(e.key);
            return true;
        default: return true;
    }
}

}  // namespace Platform::Web
