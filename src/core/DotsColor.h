#pragma once
// A colour pair of the palette: the bright colour dots and the target wear, and the dark colour
// of the second burst when a dot is absorbed.
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace Trelvik::Pindrift {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class DotsColor {
public:
    Platform::Color colorBright;
    Platform::Color colorDark;

    DotsColor() = default;
    DotsColor(Platform::Color bright, Platform::Color dark) : colorBright(bright), colorDark(dark) {}

    // "RRGGBB", upper case, alpha left out.
    static std::string ColorToHex(Color32 color);
    // Reads "RRGGBB" (either case; anything after is ignored) as an opaque colour. Throws
    // std::invalid_argument on fewer than six characters or a group that is not hexadecimal.
    static Platform::Color HexToColor(const std::string& hex);
};

}  // namespace Trelvik::Pindrift
