#include "platform/sdl/PrefPath.h"

#include "platform/engine/Log.h"

#include <SDL_error.h>       // SDL_GetError
#include <SDL_filesystem.h>  // SDL_GetPrefPath
#include <SDL_stdinc.h>      // SDL_free

#include <cstdlib>
#include <string>

namespace Platform {

std::filesystem::path DefaultDataFolder() {
    if (char* sdlPath = SDL_GetPrefPath("Trelvik", "Pindrift")) {
        std::string text = sdlPath;
        SDL_free(sdlPath);
        // SDL ends the path with a separator; without it the folder prints and compares plainly.
        while (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        }
        return text;
    }
    const std::string error = SDL_GetError();
    std::filesystem::path fallback = "pindrift-data";
    if (const char* home = std::getenv("HOME"); home && *home) {
        fallback = std::filesystem::path(home) / ".local" / "share" / "pindrift";
    }
    Log::Line("data folder: SDL has no pref path (" + error + "); using " + fallback.string());
    return fallback;
}

}  // namespace Platform
