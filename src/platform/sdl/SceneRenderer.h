#pragma once
// Draws one frame's DrawList on an SDL renderer: the world through the orthographic camera, then
// the screen items in pixels. Window and headless screenshots both draw through this class, so
// they look the same.
#include <SDL.h>

#include <string>

#include "platform/engine/Backend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ImageCache.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/ShapeTextures.h"
#include "platform/sdl/TextCache.h"

namespace Platform::Sdl {

// Where a point of an item's space lands in SDL's pixels (origin top left, y down):
// sdl = (offsetX + x * scale, offsetY - y * scale).
struct PixelMapping {
    float scale = 1, offsetX = 0, offsetY = 0;
    static PixelMapping World(const CameraView& camera, int width, int height);
    static PixelMapping Screen(int height);
    SDL_FPoint ToPixels(Vec2 p) const { return {offsetX + p.x * scale, offsetY - p.y * scale}; }
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // Clears to the camera's background and draws every item in list order; the caller presents.
    void Draw(const DrawList& list, int width, int height);
    // The renderer lost its textures (device reset): make them again on demand.
    void ForgetTextures();

    TextCache& Texts() { return texts_; }

private:
    void DrawOne(const DrawItem& item, const PixelMapping& map, int width, int height);
    void DrawDisc(const DrawItem& item, const PixelMapping& map);
    void DrawBox(const DrawItem& item, const PixelMapping& map);
    void DrawOutline(const DrawItem& item, SDL_FPoint centre, float w, float h, float radius, float thickness);
    void DrawText(const DrawItem& item, const PixelMapping& map);
    void DrawImage(const DrawItem& item, const PixelMapping& map);

    SDL_Renderer* renderer_;
    ShapeTextures shapes_;
    TextCache texts_;
    ImageCache images_;
};

}  // namespace Platform::Sdl
