#pragma once
// Assets by relative path ("sounds/shot.wav"), resolved against the assets folder that the app
// sets. Sound clips are loaded once per path and cached. A missing or unreadable asset gives a
// log line (once per path) and an empty result: the game goes on without it.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Backend.h"

namespace Platform {

class Resources {
public:
    explicit Resources(SoundDevice& sound) : sound_(&sound) {}

    void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    const std::string& AssetsDir() const { return assetsDir_; }

    // The full path of an asset (an absolute path is kept as it is).
    std::string Resolve(std::string_view path) const;
    // The full path when the file exists, else empty (logged).
    std::string Find(std::string_view path);
    // A text asset's contents; none when it cannot be read (logged).
    std::optional<std::string> ReadText(std::string_view path);
    // A sound clip, loaded at the first request for its path; 0 when it cannot be (logged).
    ClipId LoadClip(std::string_view path);

private:
    void LogMissing(const std::string& fullPath);

    SoundDevice* sound_;
    std::string assetsDir_;
    std::unordered_map<std::string, ClipId> clips_;  // by full path
    std::unordered_set<std::string> reported_;
};

}  // namespace Platform
