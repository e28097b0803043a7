#pragma once
// Files that a person hands the game (scripts, level data, text data): only a regular file is
// read, and only up to a size, so a folder, a device or a pipe is refused with a reason instead
// of hanging or filling memory. The text helpers split lines as an editor shows them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

inline constexpr std::size_t kMaxInputFileBytes = 16 * 1024 * 1024;

struct InputFileRead {
    std::string text;
    std::string error;  // what is wrong, for "FILE: why"; empty when the file was read
};

InputFileRead ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxInputFileBytes);

// The text without a leading UTF-8 byte-order mark: editors add it and nobody sees it.
std::string_view WithoutByteOrderMark(std::string_view text);

struct TextLine {
    int number;  // 1-based
    std::string_view text;
};

// CR LF, LF and a lone CR each end one line, so line numbers match what an editor shows.
std::vector<TextLine> SplitLines(std::string_view text);

}  // namespace Platform
