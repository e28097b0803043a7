/*
 * Loads a whole file into memory under a size limit and cuts text into numbered lines. The file's
 * type is checked before it is opened, and each failure comes back as a reason with the text left
 * empty. The text helpers copy no characters: their views point into the caller's text, which must
 * outlive them.
 */
#include "platform/engine/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace Platform {

InputFileRead ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes) {
    InputFileRead read;
    // Looked at before opening: opening a pipe that nobody writes to would wait for ever.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec) {
        read.error = "cannot be read: " + ec.message();
        return read;
    }
    if (std::filesystem::is_directory(status)) {
        read.error = "is a folder, not a file";
        return read;
    }
    if (!std::filesystem::is_regular_file(status)) {
        read.error = "is not a regular file";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.error = "cannot be read: " + std::generic_category().message(errno);
        return read;
    }
    // Read in pieces up to one byte past the limit: the file may grow while it is read.
    char piece[64 * 1024];
    while (in && read.text.size() <= maxBytes) {
        // The loop condition keeps the difference at 1 or more. With maxBytes 10 at most 11 bytes
        // are read, and the 11th proves the file too large.
        in.read(piece, static_cast<std::streamsize>(std::min(sizeof piece, maxBytes + 1 - read.text.size())));
        read.text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so a short last piece is no error.
    if (in.bad()) {
        read.text.clear();
        read.error = "cannot be read";
    } else if (read.text.size() > maxBytes) {
        read.text.clear();
        read.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    }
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
    // Text that ends in a line break gets no extra empty line: "a\n" is one line.
    if (start < text.size()) lines.push_back({number, text.substr(start)});
    return lines;
}

}  // namespace Platform
