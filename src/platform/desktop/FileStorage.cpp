#include "platform/desktop/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/desktop/DesktopPaths.h"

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
    for (const auto& [key, file] : appendFiles_) ::close(file.fd);
}

bool FileStorage::Available(std::string* why) {
    std::string failure;
    if (!MakePrivateFolders(folder_, &failure))
        return Fail(why, "cannot create the data folder " + folder_.string() + " (" + failure + ")");
    return true;
}

Storage::Blob FileStorage::Read(const std::string& key) const {
    const fs::path file = PathOf(key);
    // Without blocking: opening a pipe that nobody writes to would wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Blob::State::Missing, {}, {}};
        return {Blob::State::Unreadable, {}, ErrnoText()};
    }
    const auto unreadable = [fd](std::string why) {
        ::close(fd);
        return Blob{Blob::State::Unreadable, {}, std::move(why)};
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return unreadable(ErrnoText());
    if (S_ISDIR(info.st_mode)) return unreadable("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return unreadable("is not a regular file");
    // Read up to one byte past the limit: the file may grow while it is read.
    std::string bytes;
    char piece[64 * 1024];
    for (;;) {
        const std::size_t want = std::min(sizeof piece, kMaxReadBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd, piece, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unreadable(ErrnoText());
        if (got == 0) break;
        bytes.append(piece, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxReadBytes)
            return unreadable("is larger than " + std::to_string(kMaxReadBytes) + " bytes");
    }
    ::close(fd);
    return {Blob::State::Found, std::move(bytes), {}};
}

bool FileStorage::Replace(const std::string& key, std::string_view bytes, std::string* error) {
    if (StopsAfter(ReplaceStage::Begun)) return Fail(error, "stopped for a test");
    const fs::path file = PathOf(key);
    const fs::path temp = TempPathOf(key);
    const auto fail = [&](std::string why) {
        ::unlink(temp.c_str());
        return Fail(error, std::move(why));
    };
    std::string failure;
    if (!MakePrivateFolders(file.parent_path(), &failure)) return fail("cannot create the folder (" + failure + ")");

    // 1. The temporary file, flushed to the disk before anything refers to it. Whatever holds
    // its name (a save cut short, a planted link) goes first, and the file is made new, so what
    // is written never lands in another file.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, "cannot open " + temp.string() + " (" + ErrnoText() + ")");
    const bool partly = StopsAfter(ReplaceStage::TempPartlyWritten);
    const bool written = WriteAll(fd, bytes.data(), partly ? bytes.size() / 2 : bytes.size());
    if (partly) {
        ::close(fd);
        return Fail(error, "stopped for a test");
    }
    bool ok = written && ::fsync(fd) == 0;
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

bool FileStorage::LinkCopy(const std::string& key, const std::string& copy, bool* linked, std::string* error) {
    const fs::path temp = TempPathOf(copy);
    // The old copy stays in place until the new one is whole: the link is made under the
    // temporary name and renamed over it.
    ::unlink(temp.c_str());
    *linked = !refuseLinks_ && ::link(PathOf(key).c_str(), temp.c_str()) == 0;
    if (!*linked) return true;
    if (::rename(temp.c_str(), PathOf(copy).c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return Fail(error, "cannot rename " + temp.string() + " (" + why + ")");
    }
    return true;
}

bool FileStorage::WriteCopy(const std::string& key, const std::string& copy, std::string* error) {
    const Blob blob = Read(key);
    if (blob.state != Blob::State::Found)
        return Fail(error, "cannot copy " + PathOf(key).string() + " (" + (blob.why.empty() ? "it is missing" : blob.why) + ")");
    return Replace(copy, blob.bytes, error);
}

bool FileStorage::Copy(const std::string& key, const std::string& copy, std::string* error) {
    bool linked = false;
    if (!LinkCopy(key, copy, &linked, error)) return false;
    // File systems without hard links get a copy, written as any replace is.
    if (!linked) return WriteCopy(key, copy, error);
    if (!SyncFolder(PathOf(copy).parent_path())) return Fail(error, "cannot sync the folder (" + ErrnoText() + ")");
    return true;
}

bool FileStorage::ReplaceKeepingCopy(const std::string& key, const std::string& copy, std::string_view bytes,
                                     bool* copied, std::string* error) {
    const fs::path folder = PathOf(key).parent_path();
    if (PathOf(copy).parent_path() != folder) return Storage::ReplaceKeepingCopy(key, copy, bytes, copied, error);
    bool linked = false;
    *copied = LinkCopy(key, copy, &linked, nullptr);
    if (*copied && !linked) *copied = WriteCopy(key, copy, nullptr);
    // The replace's folder sync makes the copy's rename durable too.
    if (Replace(key, bytes, error)) return true;
    // A replace that failed may not have synced the folder: the copy is made durable as Copy makes it.
    if (*copied && linked) SyncFolder(folder);
    return false;
}

bool FileStorage::Append(const std::string& key, std::string_view bytes, std::string* error) {
    std::lock_guard<std::mutex> lock(appendMutex_);
    auto open = appendFiles_.find(key);
    if (open == appendFiles_.end()) {
        const int fd = ::open(PathOf(key).c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return Fail(error, Where(key) + ": " + ErrnoText());
        // A run killed mid-line, or a disk that filled, leaves a last line without its end.
        AppendFile file{fd, false};
        struct stat info {};
        char last = '\n';
        if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1)
            file.midLine = last != '\n';
        open = appendFiles_.emplace(key, file).first;
    }
    AppendFile& file = open->second;
    bool ok = true;
    if (file.midLine && !bytes.empty()) {
        ok = WriteAll(file.fd, "\n", 1);
        file.midLine = !ok;
    }
    if (!ok || !WriteAll(file.fd, bytes.data(), bytes.size())) {
        const std::string why = Where(key) + ": " + ErrnoText();
        ::close(file.fd);
        appendFiles_.erase(open);  // the next append opens it again, and looks at its end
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
