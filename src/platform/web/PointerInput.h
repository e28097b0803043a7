#pragma once
// The page's input events, queued as the browser delivers them between frames, turned into the
// engine's FrameInput at the next Poll: one primary pointer fed by the mouse's left button or the
// first touch, the page's visibility as background changes, a few keys. One press a frame: a second
// press waits in the queue for the next frame, so every tap is a shot of its own. A touch that the
// browser also reports as a mouse press (its compatibility events) is counted once: mouse presses
// while a touch is held, or soon after one ended, are dropped.
#include <cstddef>
#include <deque>

#include "platform/engine/Backend.h"

namespace Platform::Web {

class PointerInput {
public:
    enum class Source { Mouse, Touch };
    struct Event {
        enum class Type { Down, Move, Up, Cancel, Key, Hidden, Shown } type;
        Source source = Source::Mouse;
        long id = 0;     // the touch's identifier
        Vec2 at;         // drawable pixels, origin bottom left
        double time = 0; // milliseconds, the page's clock
        int key = 0;     // Key events: the engine's key code
    };

    // How long after a touch ends a mouse press is taken for the browser's copy of it.
    static constexpr double kCompatibilityMs = 800;

    void Add(const Event& event) { queue_.push_back(event); }
    bool Pending() const { return !queue_.empty(); }
    // Sets input to the events since the last Poll (held state carries over).
    void Poll(FrameInput& input);

private:
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event, FrameInput& input);

    std::deque<Event> queue_;
    bool held_ = false;
    Source holder_ = Source::Mouse;
    long touch_ = 0;
    double touchEnded_ = -1e300;
    bool background_ = false;  // as last reported
    Vec2 pointer_;
};

}  // namespace Platform::Web
