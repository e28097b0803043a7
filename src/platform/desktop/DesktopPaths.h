#pragma once
// Where the desktop game finds its data and keeps the player's: found from the binary's own place
// and the XDG folders, without SDL, so a headless run needs no display library to start.
#include <filesystem>
#include <string>

namespace Platform::Desktop {

// The folder of the running binary; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// The game's data beside its binary: <prefix>/share/NAME for an installed binary in <prefix>/bin,
// or share/NAME in a build folder. Empty, with a log line naming where it looked, when neither
// holds it.
std::filesystem::path FindAssetsFolder(const std::string& name);

// The game's folder under the user's data folder, made (mode 0700) when missing:
// $XDG_DATA_HOME/Trelvik/Pindrift, or ~/.local/share/Trelvik/Pindrift. When that cannot be had,
// a log line and ~/.local/share/pindrift (or ./pindrift-data without a home).
std::filesystem::path DefaultDataFolder();

}  // namespace Platform::Desktop
