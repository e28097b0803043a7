/*
 * Keeps each key's bytes in a file under one folder and reports failure through a false or empty
 * result plus an optional error text. Replace writes a temporary file and renames it over the old
 * one, so a reader finds either the old bytes or the new. Copy and SetAside work on directory
 * entries where they can, and Append writes through descriptors that stay open, shared between
 * callers under a mutex.
 */
#include "platform/desktop/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Platform::Desktop {
namespace {

namespace fs = std::filesystem;

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string ErrnoText() { return std::strerror(errno); }

// write() may take only part of the data, so the loop goes on from where it stopped and retries
// when a signal interrupts it. On failure errno is left for the caller to read.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// copy_file does not flush what it wrote, so the file is opened again just to sync it. close()
// stands first in the condition so that it runs even when fsync failed.
bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Makes renames and links in the folder durable. Some file systems cannot sync a folder
// (EINVAL); there the rename is as durable as that file system allows.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

FileStorage::~FileStorage() {
    for (const auto& [key, fd] : appendFiles_) ::close(fd);
}

bool FileStorage::Available(std::string* why) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return Fail(why, "cannot create the data folder " + folder_.string() + " (" + ec.message() + ")");
    return true;
}

Storage::Blob FileStorage::Read(const std::string& key) const {
    const fs::path file = PathOf(key);
    std::error_code ec;
    // symlink_status does not follow links, so a link to nowhere is not Missing: it fails to open
    // below and counts as Unreadable.
    if (!fs::exists(fs::symlink_status(file, ec))) return {Blob::State::Missing, {}};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {Blob::State::Unreadable, {}};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {Blob::State::Unreadable, {}};
    return {Blob::State::Found, std::move(bytes)};
}

bool FileStorage::Replace(const std::string& key, std::string_view bytes, std::string* error) {
    // The test stops return through Fail, not the local fail, so the temporary file stays behind
    // as it would after a kill.
    if (StopsAfter(ReplaceStage::Begun)) return Fail(error, "stopped for a test");
    const fs::path file = PathOf(key);
    // In the same folder as the file, since rename() cannot cross file systems. A leftover from an
    // interrupted replace is emptied by O_TRUNC when it is opened.
    const fs::path temp = TempPathOf(key);
    const auto fail = [&](std::string why) {
        ::unlink(temp.c_str());
        return Fail(error, std::move(why));
    };
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create the folder (" + ec.message() + ")");

    // 1. The temporary file, flushed to the disk before anything refers to it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open " + temp.string() + " (" + ErrnoText() + ")");
    const bool partly = StopsAfter(ReplaceStage::TempPartlyWritten);
    const bool written = WriteAll(fd, bytes.data(), partly ? bytes.size() / 2 : bytes.size());
    if (partly) {
        ::close(fd);
        return Fail(error, "stopped for a test");
    }
    bool ok = written && ::fsync(fd) == 0;
    // Taken before close(), which may overwrite errno; the first failure is the one reported.
    std::string why = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) return fail("cannot write " + temp.string() + " (" + why + ")");
    if (StopsAfter(ReplaceStage::TempWritten)) return Fail(error, "stopped for a test");

    // 2. The atomic switch to the new file.
    if (::rename(temp.c_str(), file.c_str()) != 0)
        return fail("cannot rename " + temp.string() + " (" + ErrnoText() + ")");
    if (StopsAfter(ReplaceStage::Renamed)) return Fail(error, "stopped for a test");

    // 3. The rename itself made durable.
    if (!SyncFolder(file.parent_path())) return Fail(error, "cannot sync the folder (" + ErrnoText() + ")");
    return true;
}

bool FileStorage::Copy(const std::string& key, const std::string& copy, std::string* error) {
    const fs::path from = PathOf(key);
    const fs::path to = PathOf(copy);
    ::unlink(to.c_str());
    // link() refuses a name that exists, hence the removal just before. Both names then share one
    // file: a later Replace of the key puts a new file under its name and leaves the copy alone,
    // whereas an Append writes into the shared one.
    bool kept = ::link(from.c_str(), to.c_str()) == 0;
    if (!kept) {
        // File systems without hard links get a copy.
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        kept = !ec && SyncFile(to);
    }
    if (!kept) return Fail(error, "cannot link or copy " + from.string() + " to " + to.string());
    if (!SyncFolder(to.parent_path())) return Fail(error, "cannot sync the folder (" + ErrnoText() + ")");
    return true;
}

bool FileStorage::Append(const std::string& key, std::string_view bytes, std::string* error) {
    // Held over the write as well as the lookup, so appends from several threads do not mix and a
    // failing one cannot close a descriptor another is using.
    std::lock_guard<std::mutex> lock(appendMutex_);
    auto open = appendFiles_.find(key);
    if (open == appendFiles_.end()) {
        // 0666 less the umask, as a stream would make it.
        const int fd = ::open(PathOf(key).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return Fail(error, Where(key) + ": " + ErrnoText());
        open = appendFiles_.emplace(key, fd).first;
    }
    if (!WriteAll(open->second, bytes.data(), bytes.size())) {
        const std::string why = Where(key) + ": " + ErrnoText();
        ::close(open->second);
        appendFiles_.erase(open);  // the next append opens it again
        return Fail(error, why);
    }
    return true;
}

std::string FileStorage::SetAside(const std::string& key, const std::string& suffix, std::string* error) {
    const std::string stem = key + suffix;
    std::string aside = stem;
    std::error_code ec;
    // With key "a.json" and suffix ".bad" the names tried are "a.json.bad", "a.json.bad-2",
    // "a.json.bad-3" and so on, because rename would silently replace a file already there.
    for (int n = 2; fs::exists(fs::symlink_status(PathOf(aside), ec)); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(PathOf(key), PathOf(aside), ec);
    if (ec) {
        Fail(error, ec.message());
        return "";
    }
    return aside;
}

}  // namespace Platform::Desktop
