/*
 * Keeps connected game controllers open, because SDL reports input only from those that have been
 * opened. Handle must be given SDL's events: an added device is opened and stored in open_, a
 * removed one is closed and dropped. Each handle in that list stands for one opening, which is
 * closed on removal or in the destructor.
 */
#include "platform/sdl/GameControllers.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Sdl {
namespace {
std::string NameOf(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name ? name : "a game controller";
}
}  // namespace

GameControllers::GameControllers() {
    // On failure Handle ignores all events and the destructor skips the matching quit.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Line(std::string("controllers: none can be used (") + SDL_GetError() + ")");
}

GameControllers::~GameControllers() {
    for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Handle(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here "which" is a device index, while in the removal event it is an instance id, hence
        // the different lookup there.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            Log::Line(std::string("controllers: cannot open one (") + SDL_GetError() + ")");
            return;
        }
        // SDL counts openings: a device announced twice is kept open once.
        if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
            // Gives back the extra opening just made, so the single close on removal is enough.
            SDL_GameControllerClose(controller);
            return;
        }
        open_.push_back(controller);
        Log::Line("controllers: " + NameOf(controller) + " connected");
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto it = std::find(open_.begin(), open_.end(), controller);
        if (!controller || it == open_.end()) return;
        // The name is read from the handle, so it has to be logged before the close.
        Log::Line("controllers: " + NameOf(controller) + " disconnected");
        SDL_GameControllerClose(controller);
        open_.erase(it);
    }
}

}  // namespace Platform::Sdl
