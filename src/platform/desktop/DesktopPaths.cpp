#include "platform/desktop/DesktopPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Desktop {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : binary.parent_path();
}

std::filesystem::path FindAssetsFolder(const std::string& name) {
    const std::filesystem::path binary = ExecutableFolder();
    if (binary.empty()) {
        Log::Line("game data: the binary's folder is unknown, so " + name + "'s texts and sounds are missing");
        return {};
    }
    const std::vector<std::filesystem::path> candidates = {
        binary.parent_path() / "share" / name,
        binary / "share" / name,
    };
    std::string looked;
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "text" / "languages.json", ec))
            return folder.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + folder.lexically_normal().string();
    }
    Log::Line("game data: no " + name + " data in " + looked + "; texts and sounds are missing");
    return {};
}

std::filesystem::path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string why = "neither XDG_DATA_HOME nor HOME is set";
    std::filesystem::path base;
    if (data && *data) {
        base = data;
    } else if (home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    }
    if (!base.empty()) {
        const std::filesystem::path folder = base / "Trelvik" / "Pindrift";
        // Every missing part is made private to the user, as a game's saves should be.
        std::filesystem::path made;
        why.clear();
        for (const std::filesystem::path& part : folder) {
            made /= part;
            if (made == made.root_path() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
            why = "cannot make " + made.string() + ": " + std::strerror(errno);
            break;
        }
        std::error_code ec;
        if (why.empty() && std::filesystem::is_directory(folder, ec)) return folder;
        if (why.empty()) why = folder.string() + " is not a folder";
    }
    std::filesystem::path fallback = "pindrift-data";
    if (home && *home) fallback = std::filesystem::path(home) / ".local" / "share" / "pindrift";
    Log::Line("data folder: no pref path (" + why + "); using " + fallback.string());
    return fallback;
}

}  // namespace Platform::Desktop
