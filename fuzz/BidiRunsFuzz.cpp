// Any bytes as a line to show: the first byte picks the paragraph's direction. For UTF-8 the
// runs are never empty and hold exactly the line's characters; other bytes are only survived.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/sdl/BidiRuns.h"

namespace {

// The code points of strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        const std::size_t length = lead < 0x80            ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (byte(i + k) & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool rightToLeft = data[0] & 1;
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<Platform::Sdl::TextRun> runs = Platform::Sdl::VisualRuns(line, rightToLeft);
    // Bytes that are not UTF-8 only have to be survived.
    std::optional<std::vector<char32_t>> before = CodePoints(line);
    if (!before) return 0;
    std::string shown;
    for (const Platform::Sdl::TextRun& run : runs) {
        FUZZ_CHECK(!run.text.empty());
        shown += run.text;
    }
    std::optional<std::vector<char32_t>> after = CodePoints(shown);
    FUZZ_CHECK(after);
    std::sort(before->begin(), before->end());
    std::sort(after->begin(), after->end());
    FUZZ_CHECK(*before == *after);
    return 0;
}
