/*
 * Finds the game's data folder from where the binary lies, taking the first candidate that holds
 * text/languages.json; an empty path, with a log line, means none was found.
 */
#include "platform/sdl/AssetsPath.h"

#include <SDL_filesystem.h>  // SDL_GetBasePath
#include <SDL_stdinc.h>      // SDL_free

#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Sdl {

std::filesystem::path FindAssetsFolder(const std::string& name) {
    char* base = SDL_GetBasePath();
    if (!base) {
        Log::Line("game data: the binary's folder is unknown, so " + name + "'s texts and sounds are missing");
        return {};
    }
    const std::filesystem::path binary = base;
    SDL_free(base);
    // With base "/opt/game/bin/" and name "demo", the first parent_path only strips the separator,
    // so the candidates are /opt/game/share/demo and /opt/game/bin/share/demo.
    const std::vector<std::filesystem::path> candidates = {
        binary.parent_path().parent_path() / "share" / name,  // SDL's base path ends with a separator
        binary / "share" / name,
    };
    std::string looked;
    for (const std::filesystem::path& folder : candidates) {
        // The error_code overload makes a folder that cannot be read count as a miss instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "text" / "languages.json", ec))
            return folder.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + folder.lexically_normal().string();
    }
    Log::Line("game data: no " + name + " data in " + looked + "; texts and sounds are missing");
    return {};
}

}  // namespace Platform::Sdl
