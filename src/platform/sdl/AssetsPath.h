#pragma once
// Where the game's read-only data (texts, sounds) is found at run time.
#include <filesystem>
#include <string>

namespace Platform::Sdl {

// The data folder `name` beside the running binary: <prefix>/share/<name> for a binary installed
// in <prefix>/bin, or share/<name> in the binary's own folder (a build tree links it there). A
// folder counts when it holds text/languages.json. Empty, with a log line naming the places
// looked at, when none does.
std::filesystem::path FindAssetsFolder(const std::string& name);

}  // namespace Platform::Sdl
