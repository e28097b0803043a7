#pragma once
// The game controllers plugged in: each is opened when SDL announces it (those present at the
// start are announced too) and closed when it goes, so that its buttons arrive as events. None
// is fine, and so is a machine where SDL has no controller support.
#include <SDL.h>

#include <vector>

namespace Platform::Sdl {

class GameControllers {
public:
    GameControllers();   // starts SDL's game controller subsystem (a log line when it cannot)
    ~GameControllers();  // closes every open controller, then stops the subsystem
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens on SDL_CONTROLLERDEVICEADDED, closes on SDL_CONTROLLERDEVICEREMOVED; other events pass.
    void Handle(const SDL_Event& event);
    int Open() const { return static_cast<int>(open_.size()); }

private:
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

}  // namespace Platform::Sdl
