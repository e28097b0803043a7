#pragma once
// The desktop's storage: each key is a file of that name in the data folder (a key with '/' is a
// file in a sub-folder, made when needed; an absolute key names its own file, for scripted
// screenshots kept elsewhere). POSIX files, no SDL: a browser build replaces this folder.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

class FileStorage final : public Storage {
public:
    explicit FileStorage(std::filesystem::path folder);
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    bool Available(std::string* why) override;
    Blob Read(const std::string& key) const override;
    // Writes key.tmp, fsyncs it, renames it over the key and fsyncs the folder.
    bool Replace(const std::string& key, std::string_view bytes, std::string* error) override;
    // A hard link (a synced copy where links are not supported), then the folder fsynced.
    bool Copy(const std::string& key, const std::string& copy, std::string* error) override;
    bool Append(const std::string& key, std::string_view bytes, std::string* error) override;
    std::string SetAside(const std::string& key, const std::string& suffix, std::string* error) override;
    std::string Where(const std::string& key) const override { return PathOf(key).string(); }

    std::filesystem::path PathOf(const std::string& key) const { return folder_ / key; }
    std::filesystem::path TempPathOf(const std::string& key) const { return folder_ / (key + ".tmp"); }

    // The steps of Replace(), in order. Tests stop a replace after one of them (as a killed process
    // would stop it: nothing is cleaned up) to check that what was kept before survives.
    enum class ReplaceStage { Begun, TempPartlyWritten, TempWritten, Renamed };
    void StopReplaceAfterForTest(std::optional<ReplaceStage> stage) { stopAfter_ = stage; }

private:
    bool StopsAfter(ReplaceStage stage) const { return stopAfter_ == stage; }

    std::filesystem::path folder_;
    std::optional<ReplaceStage> stopAfter_;
    // Logs stay open between appends: one write per line, as a stream would.
    std::mutex appendMutex_;
    std::map<std::string, int> appendFiles_;
};

}  // namespace Platform::Desktop
