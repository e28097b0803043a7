#pragma once
// Where the game keeps its files when --data-dir does not say.
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// SDL's per-user folder for the game (created by SDL). An XDG_DATA_HOME that is set but not an
// absolute path is ignored, as the XDG rules say: the folder is then
// $HOME/.local/share/Trelvik/Pindrift. When SDL cannot give one, a log line names the fallback,
// $HOME/.local/share/pindrift. Neither of those two is created here. With no usable home
// folder (neither XDG_DATA_HOME nor HOME is an absolute path) the answer is nothing, and `why`
// says what is missing.
std::optional<std::filesystem::path> DefaultDataFolder(std::string& why);

}  // namespace Platform
