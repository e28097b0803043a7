/*
 * Flattens a DrawList into rows of floats and a table of text pointers. Encode starts from empty
 * buffers, then runs world items through the camera's mapping and screen items through a fixed
 * one, both with the same lambda. That lambda drops what cannot be seen, picks the drawing
 * operation and appends one row. World rows come before screen rows, each group in list order.
 */
#include "platform/web/CanvasCommands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::Web {

namespace {

// Where a point of an item's space lands on the canvas: (offsetX + x * scale, offsetY - y * scale).
struct Mapping {
    float scale, offsetX, offsetY;
};

Mapping WorldMapping(const CameraView& camera, int width, int height) {
    const float halfHeight = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
    // The camera shows twice its half height from top to bottom. With a size of 5 on an 800x600
    // canvas and the camera at the origin, scale is 60 and the offsets are 400 and 300, so the
    // point (1, 2) lands at (460, 180).
    const float scale = static_cast<float>(height) / (2.0f * halfHeight);
    return {scale, width * 0.5f - camera.position.x * scale, height * 0.5f + camera.position.y * scale};
}

std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int FontPixels(float fontPixels) {
    // Clamping does not remove a NaN, and rounding one has no defined result.
    if (!std::isfinite(fontPixels)) return 1;
    return static_cast<int>(std::lround(std::clamp(fontPixels, 1.0f, 1000.0f)));
}

void CanvasCommands::Encode(const DrawList& list, int width, int height) {
    numbers.clear();
    texts.clear();
    skippedImage = false;
    const Color& bg = list.camera.background;
    // Red 1, green 0.5, blue 0 packs to 0xFF8000.
    background = (Byte(bg.r) << 16) | (Byte(bg.g) << 8) | Byte(bg.b);

    const auto add = [&](const DrawItem& item, const Mapping& map) {
        // Written as a negation so that a NaN alpha is dropped as well.
        if (!(item.color.a > 0)) return;
        const bool finite = std::isfinite(item.center.x) && std::isfinite(item.center.y) &&
                            std::isfinite(item.size.x) && std::isfinite(item.size.y) && std::isfinite(item.rotation);
        if (!finite) return;  // a broken transform draws nothing rather than everything
        if (item.kind == DrawItem::Kind::Image) {
            skippedImage = true;
            return;
        }
        const float x = map.offsetX + item.center.x * map.scale, y = map.offsetY - item.center.y * map.scale;
        const float w = std::abs(item.size.x) * map.scale, h = std::abs(item.size.y) * map.scale;
        // The sign flips because y points down on the canvas: a positive rotation in degrees
        // becomes a negative angle in radians.
        const float turn = -item.rotation * std::numbers::pi_v<float> / 180.0f;
        float op = kRect, corner = 0, inner = 0, font = 0, text = -1;  // inner: ring ratio or band
        if (item.kind == DrawItem::Kind::Text) {
            if (item.text.empty()) return;
            op = kText;
            font = static_cast<float>(FontPixels(item.fontPixels));
            // Each text takes two slots, so the number is half the slot count: with four slots
            // filled, the next text is number 2 and sits in slots 4 and 5.
            text = static_cast<float>(texts.size() / 2);
            texts.push_back(item.text.c_str());
            texts.push_back(item.language.c_str());
        } else {
            // Texts are measured by the page; shapes are left out when they cannot touch the frame.
            const float reach = 0.5f * std::hypot(w, h);
            if (w <= 0 || h <= 0 || x + reach < 0 || x - reach > width || y + reach < 0 || y - reach > height) return;
            switch (item.shape) {
                case Shape::Circle: op = kEllipse; break;
                case Shape::Triangle: op = kTriangle; break;
                case Shape::Ring: {
                    const float outer = 0.5f * std::max(std::abs(item.size.x), std::abs(item.size.y));
                    const float thickness = std::clamp(item.thickness, 0.0f, outer);
                    if (thickness <= 0) return;
                    op = kRing;
                    // A ring of size 10 has an outer radius of 5; thickness 2 gives a ratio of
                    // 0.6. A thickness of 5 or more is clamped to give 0, leaving no hole.
                    inner = 1.0f - thickness / outer;
                    break;
                }
                case Shape::RoundedRect:
                    corner = std::clamp(item.cornerRadius * map.scale, 0.0f, std::min(w, h) * 0.5f);
                    // A corner under half a pixel is drawn as a plain rectangle.
                    op = corner >= 0.5f ? kRoundedRect : kRect;
                    break;
                case Shape::Rect: op = kRect; break;
            }
            const bool box = item.shape == Shape::Rect || item.shape == Shape::RoundedRect;
            if (box && item.thickness > 0) {
                const float half = std::min(w, h) * 0.5f;
                // The band stops at half the shorter side, where it fills the box. On a 100x40 box
                // a band of 30 pixels becomes 20.
                inner = std::min(item.thickness * map.scale, half);
                if (corner >= 0.5f) corner = std::min(std::max(corner, inner), half);
                op = kOutline;
            }
        }
        // The order and number of these values must match kStride and the layout the page reads.
        numbers.insert(numbers.end(), {op, x, y, w, h, turn, item.color.r, item.color.g, item.color.b,
                                       std::clamp(item.color.a, 0.0f, 1.0f), corner, inner, font, item.alignX, text});
    };
    const Mapping world = WorldMapping(list.camera, width, height);
    for (const DrawItem& item : list.world) add(item, world);
    // Screen items are already in pixels with y counted from the bottom: on a canvas 600 high, y =
    // 10 lands at 590.
    const Mapping screen{1.0f, 0.0f, static_cast<float>(height)};
    for (const DrawItem& item : list.screen) add(item, screen);
}

}  // namespace Platform::Web
