#include "platform/desktop/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Desktop {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {
    if (!Open()) {
        // The log is not ours yet: this line must not come back here.
        std::printf("log: cannot keep the log in %s (%s)\n", path_.c_str(), std::strerror(errno));
        std::fflush(stdout);
        return;
    }
    held_.reserve(Log::kHeldBytesAtMost);
    Log::SetCopy([](std::string_view line, void* self) { static_cast<LogFile*>(self)->Write(line); },
                 [](void* self) { static_cast<LogFile*>(self)->WriteHeld(); }, this);
}

LogFile::~LogFile() {
    if (fd_ >= 0) {
        Log::SetCopy(nullptr, nullptr, nullptr);  // writes what it holds first
        ::close(fd_);
    }
}

bool LogFile::Open() {
    // Owner only, and never through a link planted in its place.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return false;
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

void LogFile::Write(std::string_view line) {
    if (fd_ < 0) return;
    if (size_ + held_.size() + line.size() + 1 > limit_ && size_ + held_.size() > 0) {
        WriteHeld();
        ::close(fd_);
        const std::filesystem::path older = path_.string() + ".1";
        ::rename(path_.c_str(), older.c_str());
        if (!Open()) return;  // the log goes on on standard output
    }
    held_.append(line);
    held_ += '\n';
}

void LogFile::WriteHeld() {
    if (fd_ < 0 || held_.empty()) return;
    // Whole lines in one write: lines never interleave, and a crash leaves whole lines.
    if (::write(fd_, held_.data(), held_.size()) == static_cast<ssize_t>(held_.size())) size_ += held_.size();
    held_.clear();
}

}  // namespace Platform::Desktop
