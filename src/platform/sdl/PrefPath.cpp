#include "platform/sdl/PrefPath.h"

#include "platform/engine/Log.h"

#include <SDL_error.h>       // SDL_GetError
#include <SDL_filesystem.h>  // SDL_GetPrefPath
#include <SDL_stdinc.h>      // SDL_free

#include <cstdlib>

namespace Platform {

namespace {

constexpr const char* kOrganisation = "Trelvik";
constexpr const char* kGame = "Pindrift";

// An environment folder is usable only as an absolute path: an empty or relative one would put
// the player's files under the root or wherever the game was started.
std::optional<std::filesystem::path> AbsoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

std::string Described(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return std::string(variable) + " is unset";
    if (!*value) return std::string(variable) + " is empty";
    return std::string(variable) + " is not an absolute path";
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataFolder(std::string& why) {
    const std::optional<std::filesystem::path> dataHome = AbsoluteFolder("XDG_DATA_HOME");
    const std::optional<std::filesystem::path> home = AbsoluteFolder("HOME");
    if (!dataHome && !home) {
        why = Described("XDG_DATA_HOME") + " and " + Described("HOME");
        return std::nullopt;
    }
    // SDL takes any XDG_DATA_HOME that is set, even an empty one: only a usable one goes to it.
    if (!dataHome && std::getenv("XDG_DATA_HOME")) {
        return *home / ".local" / "share" / kOrganisation / kGame;
    }
    if (char* sdlPath = SDL_GetPrefPath(kOrganisation, kGame)) {
        std::string text = sdlPath;
        SDL_free(sdlPath);
        // SDL ends the path with a separator; without it the folder prints and compares plainly.
        while (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        }
        return text;
    }
    const std::string error = SDL_GetError();
    if (!home) {
        why = "SDL has no pref path (" + error + ") and " + Described("HOME");
        return std::nullopt;
    }
    const std::filesystem::path fallback = *home / ".local" / "share" / "pindrift";
    Log::Line("data folder: SDL has no pref path (" + error + "); using " + fallback.string());
    return fallback;
}

}  // namespace Platform
