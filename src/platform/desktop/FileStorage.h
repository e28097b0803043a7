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

    // Folders it makes are owner-only (0700), files owner-only (0600), whatever the umask.
    bool Available(std::string* why) override;
    // Only a regular file of at most kMaxReadBytes is read; a folder, a device, a pipe or a
    // larger file is Unreadable with the reason.
    Blob Read(const std::string& key) const override;
    // Writes key.tmp as a new file (a link or a file left in its place is removed first, never
    // followed), fsyncs it, renames it over the key and fsyncs the folder.
    bool Replace(const std::string& key, std::string_view bytes, std::string* error) override;
    // A hard link (a copy written as Replace writes where links are not supported) made under
    // copy.tmp and renamed over copy, so copy is always its old file or the new one, whole.
    bool Copy(const std::string& key, const std::string& copy, std::string* error) override;
    // As Copy then Replace, with one folder sync for both when they share a folder: a sync is
    // most of what a save costs, and until it is done key still holds its old bytes, whole.
    bool ReplaceKeepingCopy(const std::string& key, const std::string& copy, std::string_view bytes, bool* copied,
                            std::string* error) override;
    // Never through a link. A file opened (the first append of a run, or the next after a failed
    // write) whose last line was cut short gets a newline before the new bytes.
    bool Append(const std::string& key, std::string_view bytes, std::string* error) override;
    std::string SetAside(const std::string& key, const std::string& suffix, std::string* error) override;
    std::string Where(const std::string& key) const override { return PathOf(key).string(); }

    std::filesystem::path PathOf(const std::string& key) const { return folder_ / key; }
    std::filesystem::path TempPathOf(const std::string& key) const { return folder_ / (key + ".tmp"); }

    // The steps of Replace(), in order. Tests stop a replace after one of them (as a killed process
    // would stop it: nothing is cleaned up) to check that what was kept before survives.
    enum class ReplaceStage { Begun, TempPartlyWritten, TempWritten, Renamed };
    void StopReplaceAfterForTest(std::optional<ReplaceStage> stage) { stopAfter_ = stage; }
    // As on a file system without hard links: Copy writes the copy instead.
    void RefuseHardLinksForTest(bool refuse) { refuseLinks_ = refuse; }

    static constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

private:
    bool StopsAfter(ReplaceStage stage) const { return stopAfter_ == stage; }
    // Copy's hard link, renamed over copy but not yet synced. *linked is false where no link
    // could be made (nothing was done then); false only when the rename failed.
    bool LinkCopy(const std::string& key, const std::string& copy, bool* linked, std::string* error);
    // Copy's way where links are not supported: the bytes, written as Replace writes.
    bool WriteCopy(const std::string& key, const std::string& copy, std::string* error);

    std::filesystem::path folder_;
    std::optional<ReplaceStage> stopAfter_;
    bool refuseLinks_ = false;
    // Logs stay open between appends: one write per line, as a stream would.
    struct AppendFile {
        int fd = -1;
        bool midLine = false;  // its last line was cut short: the next bytes start a new one
    };
    std::mutex appendMutex_;
    std::map<std::string, AppendFile> appendFiles_;
};

}  // namespace Platform::Desktop
