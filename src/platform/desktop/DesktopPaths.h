#pragma once
// Where the desktop game finds its data and keeps the player's: found from the binary's own place
// and the XDG folders, without SDL, so a headless run needs no display library to start.
#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Desktop {

// The folder of the running binary; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// The game's data beside its binary: <prefix>/share/NAME for an installed binary in <prefix>/bin,
// or share/NAME in a build folder. Empty, with a log line naming where it looked, when neither
// holds it.
std::filesystem::path FindAssetsFolder(const std::string& name);

// The game's folder under the user's data folder, made (mode 0700) when missing:
// $XDG_DATA_HOME/Trelvik/Pindrift, or ~/.local/share/Trelvik/Pindrift. An XDG_DATA_HOME that is
// set but not an absolute path is ignored, as the XDG rules say. When that folder cannot be had,
// a log line and ~/.local/share/pindrift (not made here). With no usable home folder (neither
// XDG_DATA_HOME nor HOME is an absolute path) the answer is nothing, and `why` says what is missing.
std::optional<std::filesystem::path> DefaultDataFolder(std::string& why);

// Makes every missing folder of the path owner-only (0700, whatever the umask); folders already
// there are left as they are. False with the reason when the path is not a folder afterwards.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* why);

}  // namespace Platform::Desktop
