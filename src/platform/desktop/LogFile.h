#pragma once
// The log kept in a file of the data folder while the app runs, as well as on standard output.
// Small and rotating: past the size limit the file becomes NAME.1 (the older .1 is dropped) and a
// new one starts, so a long-running game never fills the disk with its log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Desktop {

class LogFile {
public:
    // Copies every log line into path from now on. A file that cannot be opened is said once on
    // standard output; the log goes on without it.
    explicit LogFile(std::filesystem::path path, std::uintmax_t limitBytes = 256 * 1024);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    void Write(std::string_view line);  // held until the log writes what it holds
    void WriteHeld();
    bool Open();

    std::filesystem::path path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    int fd_ = -1;
    std::string held_;
};

}  // namespace Platform::Desktop
