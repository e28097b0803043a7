#pragma once
// Plays a parsed script into the engine: before each frame, the commands whose time has come
// (real seconds since launch) become that frame's input, as a player's would.
#include <cstddef>
#include <vector>

#include "app/Script.h"

namespace Platform {
class Engine;
}

namespace Trelvik::Pindrift {

class ScriptRunner {
public:
    // A screenshot's file is its key in the engine's storage (on the desktop, relative to the data
    // folder).
    explicit ScriptRunner(std::vector<ScriptCommand> commands);

    // Feeds the commands due by now into the coming frame. One tap a frame: a later one waits
    // for the next frame, as two taps of a finger would.
    void BeforeFrame(Platform::Engine& engine);
    bool Done() const { return next_ >= commands_.size(); }
    // The time of the last command, seconds.
    double LastTime() const { return commands_.empty() ? 0 : commands_.back().time; }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace Trelvik::Pindrift
