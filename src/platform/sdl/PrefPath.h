#pragma once
// Where the game keeps its files when --data-dir does not say.
#include <filesystem>

namespace Platform {

// SDL's per-user folder for the game (created by SDL). When SDL cannot give one, a log line
// names the fallback, $HOME/.local/share/pindrift (or pindrift-data in the working folder
// when HOME is unset too); that fallback is not created here.
std::filesystem::path DefaultDataFolder();

}  // namespace Platform
