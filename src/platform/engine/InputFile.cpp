#include "platform/engine/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace Platform {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

}  // namespace

InputFileRead ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes) {
    InputFileRead read;
    // Without O_NONBLOCK, opening a pipe that nobody writes to would wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        read.error = "cannot be read: " + Reason(errno);
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.error = "cannot be read: " + Reason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        read.error = "is a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        read.error = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        read.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // The file may grow while it is read: one byte past the limit is enough to tell.
        read.text.resize(maxBytes + 1);
        std::size_t have = 0;
        while (have < read.text.size()) {
            const ssize_t got = ::read(fd, read.text.data() + have, read.text.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                read.error = "cannot be read: " + Reason(errno);
                break;
            }
            if (got == 0) break;
            have += static_cast<std::size_t>(got);
        }
        read.text.resize(have);
        if (read.error.empty() && have > maxBytes) read.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    }
    ::close(fd);
    if (!read.error.empty()) read.text.clear();
    return read;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
    return text;
}

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back({number++, text.substr(start, i - start)});
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back({number, text.substr(start)});
    return lines;
}

}  // namespace Platform
