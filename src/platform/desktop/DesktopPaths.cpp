/*
 * Finds the game's read-only data from the place of the running binary, and picks the folder for
 * the player's files from XDG_DATA_HOME or HOME. Failures come back as an empty path, nullopt or
 * false, with the reason in a log line or a string. DefaultDataFolder relies on MakePrivateFolders
 * to prove that its first choice can be used before settling on a fallback.
 */
#include "platform/desktop/DesktopPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Desktop {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    // On Linux this link names the running executable, whatever the working directory or the name
    // it was started by.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : binary.parent_path();
}

std::filesystem::path FindAssetsFolder(const std::string& name) {
    const std::filesystem::path binary = ExecutableFolder();
    if (binary.empty()) {
        Log::Line("game data: the binary's folder is unknown, so " + name + "'s texts and sounds are missing");
        return {};
    }
    // A binary in /opt/game/bin looks in /opt/game/share/NAME first, then in
    // /opt/game/bin/share/NAME.
    const std::vector<std::filesystem::path> candidates = {
        binary.parent_path() / "share" / name,
        binary / "share" / name,
    };
    std::string looked;
    for (const std::filesystem::path& folder : candidates) {
        std::error_code ec;
        // A folder counts only when it holds this file, so an empty or unrelated one of the same
        // name is passed over. With ec, a failed lookup counts as not found and does not throw.
        if (std::filesystem::is_regular_file(folder / "text" / "languages.json", ec))
            return folder.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + folder.lexically_normal().string();
    }
    Log::Line("game data: no " + name + " data in " + looked + "; texts and sounds are missing");
    return {};
}

namespace {

// An environment folder is usable only as an absolute path: an empty or relative one would put
// the player's files under the root or wherever the game was started.
std::optional<std::filesystem::path> AbsoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    // The first character settles both cases, as an empty value has the terminating null there.
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// Meant for a variable that AbsoluteFolder has refused: the last answer is reached by elimination,
// without looking at the path.
std::string Described(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return std::string(variable) + " is unset";
    if (!*value) return std::string(variable) + " is empty";
    return std::string(variable) + " is not an absolute path";
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataFolder(std::string& why) {
    const std::optional<std::filesystem::path> data = AbsoluteFolder("XDG_DATA_HOME");
    const std::optional<std::filesystem::path> home = AbsoluteFolder("HOME");
    if (!data && !home) {
        why = Described("XDG_DATA_HOME") + " and " + Described("HOME");
        return std::nullopt;
    }
    const std::filesystem::path folder = (data ? *data : *home / ".local" / "share") / "Trelvik" / "Pindrift";
    std::string failure;
    if (MakePrivateFolders(folder, &failure)) return folder;
    // Only reached with a usable XDG_DATA_HOME whose folder could not be made, so the failure text
    // describes that folder.
    if (!home) {
        why = failure + " and " + Described("HOME");
        return std::nullopt;
    }
    // Always under HOME, even when XDG_DATA_HOME was the first choice. Nothing has checked this
    // folder yet, so its user must make it, as FileStorage::Available does for its own.
    const std::filesystem::path fallback = *home / ".local" / "share" / "pindrift";
    Log::Line("data folder: no pref path (" + failure + "); using " + fallback.string());
    return fallback;
}

// Every missing part is made private to the user, as a game's saves should be.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* why) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // For /a/b this visits /, /a and /a/b. The root is never made, and a part that already
        // exists keeps its mode.
        if (made == made.root_path() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        if (why) *why = "cannot make " + made.string() + ": " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    // EEXIST is also what mkdir reports for a plain file, so the finished path still has to prove
    // that it is a folder.
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (why) *why = folder.string() + " is not a folder";
    return false;
}

}  // namespace Platform::Desktop
