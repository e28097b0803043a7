#pragma once
// One frame's DrawList as a flat list of canvas commands for the page's glue to draw in one call:
// positions in the canvas's pixels (origin top left, y down), the camera already applied, items
// that cannot touch the frame left out. Texts are pointers into the DrawList, valid while it is.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Web {

struct CanvasCommands {
    enum Op : int { kEllipse, kRing, kTriangle, kRect, kRoundedRect, kText, kOutline };
    // Per command, kStride floats: op, centre x, y, width, height, turn (radians, clockwise on the
    // canvas), red, green, blue, alpha, corner radius, inner radius ratio (rings) or band width
    // (outlines), font pixels, alignment, text number. Shapes are drawn centred on their point;
    // texts hang on it. A rectangle with a thickness is an outline inside its edges, its corners
    // at least as round as the band is wide.
    static constexpr int kStride = 15;
    std::vector<float> numbers;
    // Per text, its UTF-8 and its language tag (NUL-terminated).
    std::vector<const char*> texts;
    std::uint32_t background = 0;  // 0xRRGGBB
    bool skippedImage = false;     // the list had an image, which the page does not draw

    int Count() const { return static_cast<int>(numbers.size()) / kStride; }
    void Encode(const DrawList& list, int width, int height);
};

// The whole-pixel size a text is drawn and measured at.
int FontPixels(float fontPixels);

}  // namespace Platform::Web
