#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform::Sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void Tint(SDL_Texture* texture, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

// Whether a box of this half-diagonal around a centre can touch the frame.
bool Visible(SDL_FPoint centre, float reach, int width, int height) {
    return centre.x + reach >= 0 && centre.x - reach <= width && centre.y + reach >= 0 && centre.y - reach <= height;
}

}  // namespace

PixelMapping PixelMapping::World(const CameraView& camera, int width, int height) {
    const float halfHeight = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
    const float scale = height / (2.0f * halfHeight);
    return {scale, width * 0.5f - camera.position.x * scale, height * 0.5f + camera.position.y * scale};
}

PixelMapping PixelMapping::Screen(int height) { return {1.0f, 0.0f, static_cast<float>(height)}; }

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), shapes_(renderer), texts_(renderer, fonts), images_(renderer) {}

void SceneRenderer::ForgetTextures() {
    shapes_.Clear();
    texts_.Clear();
    images_.Clear();
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
    const SDL_Color bg = ToSdl(list.camera.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const PixelMapping world = PixelMapping::World(list.camera, width, height);
    for (const DrawItem& item : list.world) DrawOne(item, world, width, height);
    const PixelMapping screen = PixelMapping::Screen(height);
    for (const DrawItem& item : list.screen) DrawOne(item, screen, width, height);

    shapes_.EndFrame();
    texts_.EndFrame();
}

void SceneRenderer::DrawOne(const DrawItem& item, const PixelMapping& map, int width, int height) {
    if (!(item.color.a > 0)) return;
    const bool finite = std::isfinite(item.center.x) && std::isfinite(item.center.y) && std::isfinite(item.size.x) &&
                        std::isfinite(item.size.y) && std::isfinite(item.rotation);
    if (!finite) return;  // a broken transform draws nothing rather than everything
    if (item.kind == DrawItem::Kind::Text) {
        DrawText(item, map);  // its size is known only once rasterised
        return;
    }
    const float reach = 0.5f * std::hypot(item.size.x, item.size.y) * map.scale;
    if (!Visible(map.ToPixels(item.center), reach, width, height)) return;
    if (item.kind == DrawItem::Kind::Image) {
        DrawImage(item, map);
    } else if (item.shape == Shape::Circle || item.shape == Shape::Ring || item.shape == Shape::Triangle) {
        DrawDisc(item, map);
    } else {
        DrawBox(item, map);
    }
}

void SceneRenderer::DrawDisc(const DrawItem& item, const PixelMapping& map) {
    const float w = std::abs(item.size.x) * map.scale, h = std::abs(item.size.y) * map.scale;
    if (w <= 0 || h <= 0) return;
    SDL_Texture* texture = nullptr;
    if (item.shape == Shape::Ring) {
        const float outer = 0.5f * std::max(std::abs(item.size.x), std::abs(item.size.y));
        const float thickness = std::clamp(item.thickness, 0.0f, outer);
        if (thickness <= 0) return;
        texture = shapes_.Ring(std::max(w, h), 1.0f - thickness / outer);
    } else if (item.shape == Shape::Triangle) {
        texture = shapes_.Triangle(std::max(w, h));
    } else {
        texture = shapes_.Circle(std::max(w, h));
    }
    if (!texture) return;
    const SDL_FPoint c = map.ToPixels(item.center);
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    Tint(texture, item.color);
    // Round shapes only turn when they are ellipses.
    if (item.rotation == 0 || (w == h && item.shape != Shape::Triangle)) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
    }
}

// Rectangles, sharp or rounded. Unturned ones, the usual case, follow their size smoothly:
// plain rectangles are filled, rounded corners are the quarters of the disc texture and the edges
// stretch its middle rows and columns (a nine-slice). Turned ones are a box texture of their
// pixel size, turned with filtering.
void SceneRenderer::DrawBox(const DrawItem& item, const PixelMapping& map) {
    const float w = std::abs(item.size.x) * map.scale, h = std::abs(item.size.y) * map.scale;
    if (w <= 0 || h <= 0) return;
    const float r = item.shape == Shape::RoundedRect ? std::clamp(item.cornerRadius * map.scale, 0.0f, std::min(w, h) * 0.5f) : 0.0f;
    const SDL_FPoint c = map.ToPixels(item.center);
    if (item.thickness > 0) {
        DrawOutline(item, c, w, h, r, item.thickness * map.scale);
        return;
    }

    if (std::fmod(item.rotation, 360.0f) != 0) {
        // Turning is done on a picture of the whole box; past this size it would eat the memory.
        if (w > 2 * ShapeTextures::kLargestBox || h > 2 * ShapeTextures::kLargestBox) return;
        const int bw = std::max(1, static_cast<int>(std::lround(w))), bh = std::max(1, static_cast<int>(std::lround(h)));
        SDL_Texture* box = shapes_.Box(bw, bh, r);
        if (!box) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(box, nullptr, nullptr, &tw, &th);
        // The border pixel is scaled with the box, so the shape keeps its exact size.
        const float sx = w / static_cast<float>(tw - 2), sy = h / static_cast<float>(th - 2);
        const SDL_FRect dst{c.x - tw * sx * 0.5f, c.y - th * sy * 0.5f, tw * sx, th * sy};
        Tint(box, item.color);
        SDL_RenderCopyExF(renderer_, box, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
        return;
    }
    if (r < 0.5f) {
        const SDL_Color color = ToSdl(item.color);
        const SDL_FRect rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_Texture* disc = shapes_.Circle(2.0f * r);
    if (!disc) return;
    int size = 0;
    SDL_QueryTexture(disc, nullptr, nullptr, &size, nullptr);
    const int half = size / 2;
    // Whole-pixel edges, so neighbouring pieces neither overlap nor leave a seam.
    const float xs[4] = {std::round(c.x - w * 0.5f), std::round(c.x - w * 0.5f + r), std::round(c.x + w * 0.5f - r),
                         std::round(c.x + w * 0.5f)};
    const float ys[4] = {std::round(c.y - h * 0.5f), std::round(c.y - h * 0.5f + r), std::round(c.y + h * 0.5f - r),
                         std::round(c.y + h * 0.5f)};
    // Texel bounds of the slices; a middle slice samples the one texel line beside the centre.
    const int lo[3] = {0, half - 1, half}, hi[3] = {half, half, size};
    Tint(disc, item.color);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_FRect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (dst.w <= 0 || dst.h <= 0) continue;
            const SDL_Rect src{lo[col], lo[row], hi[col] - lo[col], hi[row] - lo[row]};
            SDL_RenderCopyF(renderer_, disc, &src, &dst);
        }
    }
}

// Four bands along the edges and, at rounded corners, the quarters of a ring as wide as the bands.
void SceneRenderer::DrawOutline(const DrawItem& item, SDL_FPoint c, float w, float h, float radius, float thickness) {
    const float t = std::min(thickness, std::min(w, h) * 0.5f);
    const float left = std::round(c.x - w * 0.5f), right = std::round(c.x + w * 0.5f);
    const float top = std::round(c.y - h * 0.5f), bottom = std::round(c.y + h * 0.5f);
    // A corner narrower than the band would leave a notch: it is made as wide as the band.
    const float corner = radius < 0.5f ? 0.0f : std::min(std::round(std::max(radius, t)), std::min(w, h) * 0.5f);
    const float side = std::max(corner, t);
    const SDL_FRect bands[4] = {{left + corner, top, right - left - 2 * corner, t},
                                {left + corner, bottom - t, right - left - 2 * corner, t},
                                {left, top + side, t, bottom - top - 2 * side},
                                {right - t, top + side, t, bottom - top - 2 * side}};
    const SDL_Color color = ToSdl(item.color);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    for (const SDL_FRect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRectF(renderer_, &band);
    if (corner <= 0) return;
    SDL_Texture* ring = shapes_.Ring(2.0f * corner, 1.0f - t / corner);
    if (!ring) return;
    int size = 0;
    SDL_QueryTexture(ring, nullptr, nullptr, &size, nullptr);
    const int half = size / 2;
    Tint(ring, item.color);
    const SDL_Rect quarters[4] = {{0, 0, half, half}, {half, 0, size - half, half}, {0, half, half, size - half},
                                  {half, half, size - half, size - half}};
    const SDL_FRect places[4] = {{left, top, corner, corner}, {right - corner, top, corner, corner},
                                 {left, bottom - corner, corner, corner}, {right - corner, bottom - corner, corner, corner}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopyF(renderer_, ring, &quarters[i], &places[i]);
}

void SceneRenderer::DrawText(const DrawItem& item, const PixelMapping& map) {
    const TextCache::Entry& text = texts_.Get(item.text, item.fontPixels, item.language, item.alignX);
    if (!text.texture) return;
    const SDL_FPoint anchor = map.ToPixels(item.center);
    const float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
    // Whole pixels keep glyphs crisp: the texture is drawn at its own size, its optical middle on
    // the item's centre.
    const float middle = text.middle > 0 ? text.middle : h * 0.5f;
    const SDL_FRect dst{std::round(anchor.x - item.alignX * w), std::round(anchor.y - middle), w, h};
    Tint(text.texture, item.color);
    if (item.rotation == 0) {
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    } else {
        const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
        SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
    }
}

void SceneRenderer::DrawImage(const DrawItem& item, const PixelMapping& map) {
    SDL_Texture* texture = images_.Get(item.image);
    if (!texture) return;
    const float w = std::abs(item.size.x) * map.scale, h = std::abs(item.size.y) * map.scale;
    const SDL_FPoint c = map.ToPixels(item.center);
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    Tint(texture, item.color);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
}

}  // namespace Platform::Sdl
