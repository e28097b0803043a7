/*
 * Turns asset paths into full paths, reads text files and loads sound clips. ReadText and LoadClip
 * both go through Find, which resolves the path, checks the disk and logs a miss; the caller then
 * gets no text or clip 0.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace Platform {

namespace fs = std::filesystem;

std::string Resources::Resolve(std::string_view path) const {
    const fs::path p{std::string(path)};
    if (p.is_absolute() || assetsDir_.empty()) return p.string();
    return (fs::path(assetsDir_) / p).string();
}

void Resources::LogMissing(const std::string& fullPath) {
    // Once per path: a missing clip asked for at every shot must not flood the log.
    if (reported_.insert(fullPath).second) Log::Line("asset not found: " + fullPath);
}

std::string Resources::Find(std::string_view path) {
    if (path.empty()) {
        LogMissing("(no path given)");
        return {};
    }
    const std::string full = Resolve(path);
    std::error_code error;
    // With the error code passed, a file system error counts as a missing file instead of
    // throwing; a folder counts as missing too.
    if (fs::is_regular_file(full, error)) return full;
    LogMissing(full);
    return {};
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    const std::string full = Find(path);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Line("asset not readable: " + full);
        return std::nullopt;
    }
    // An empty file gives an empty string, which callers can tell from nullopt.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ClipId Resources::LoadClip(std::string_view path) {
    // The key is the resolved path, so after a change of assets folder the same relative path is
    // looked up afresh.
    const std::string key = Resolve(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    ClipId clip = 0;
    const std::string full = Find(path);
    if (!full.empty()) {
        clip = sound_->LoadClip(full);
        if (clip == 0) Log::Line("sound not loaded: " + full);
    }
    // Failures are cached too, so a missing clip is looked for and reported only once.
    clips_.emplace(key, clip);
    return clip;
}

}  // namespace Platform
