/*
 * Converts palette colours between bytes or channel values and six-digit hexadecimal text.
 */
#include "core/DotsColor.h"

#include <cstdio>
#include <stdexcept>

namespace Trelvik::Pindrift {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string DotsColor::ColorToHex(Color32 color) {
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

Platform::Color DotsColor::HexToColor(const std::string& hex) {
    if (hex.size() < 6) throw std::invalid_argument("a colour needs six hexadecimal digits: " + hex);
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(hex[static_cast<std::size_t>(2 * i)]);
        const int lo = HexDigit(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("not a hexadecimal colour: " + hex);
        // Two digits make one byte, scaled to the range 0 to 1: "1F" gives 1 * 16 + 15 = 31, and
        // 31 / 255 is about 0.12. Both digits have been checked by now, so the -1 of HexDigit
        // cannot enter the sum.
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], 1.0f};
}

}  // namespace Trelvik::Pindrift
