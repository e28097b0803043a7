#include "platform/web/WavLength.h"

#include <cstdint>

namespace Platform::Web {

namespace {

std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

double WavLength(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return 0;
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) bytesPerSecond = Little(bytes, body + 8, 4);
        if (id == "data") {
            if (bytesPerSecond == 0) return 0;
            // A data chunk cut short (or with a size of "until the end") counts what is there.
            const std::size_t present = bytes.size() - body < size ? bytes.size() - body : size;
            return static_cast<double>(present) / bytesPerSecond;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return 0;
}

}  // namespace Platform::Web
