/*
 * Makes white textures whose alpha holds a shape's coverage, so one texture serves every colour
 * through tinting. A request is reduced to a key of kind and rounded sizes, and Get either finds
 * that key's texture or draws its alpha and uploads it. Discs, rings and triangles come in
 * power-of-two sizes for the caller to scale, while boxes are made at their pixel size. EndFrame
 * advances the clock by which rings and boxes that go unused are dropped.
 */
#include "platform/sdl/ShapeTextures.h"

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {
namespace {

constexpr int kSmallest = 16;
constexpr int kLargest = 1024;
// Ring holes are rounded to 64ths of the outer radius, so a smoothly changing ring needs at most
// 64 textures per size.
constexpr int kInnerSteps = 64;
constexpr std::uint64_t kKeepFrames = 600;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t ToByte(float a) { return static_cast<std::uint8_t>(std::lround(Clamp01(a) * 255.0f)); }

}  // namespace

// Coverage is a ramp one pixel wide, centred on the edge. With size 16 the outer radius is 7.5;
// pixel (0, 8) has its centre 7.517 from the middle, giving 0.483 and the byte 123. A ring
// multiplies in a second ramp at the hole's edge.
std::vector<std::uint8_t> DiscAlpha(int size, float innerRatio) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float half = size * 0.5f;
    // The outer edge ends at the texture's border, so nothing is clipped.
    const float outer = half - 0.5f;
    const float inner = outer * innerRatio;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half);
            float a = Clamp01(outer - d + 0.5f);
            if (innerRatio > 0) a *= Clamp01(d - inner + 0.5f);
            alpha[static_cast<std::size_t>(y) * size + x] = ToByte(a);
        }
    }
    return alpha;
}

std::vector<std::uint8_t> TriangleAlpha(int size) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Edges as lines a x + b y = c with unit normals pointing inwards; the shape starts half a
    // pixel inside the texture so filtering never clips it.
    const float lo = 0.5f, hi = size - 0.5f, mid = size * 0.5f;
    struct Edge {
        float nx, ny, c;
    };
    // The normal points inwards only because the corners are passed in the order apex, bottom
    // left, bottom right; the reverse order would turn the inside transparent.
    const auto edge = [](float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
        const float nx = dy / length, ny = -dx / length;
        return Edge{nx, ny, nx * x0 + ny * y0};
    };
    // Rows count downwards: the apex is in row 0.
    const Edge edges[3] = {edge(mid, lo, lo, hi), edge(lo, hi, hi, hi), edge(hi, hi, mid, lo)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float a = 1;
            for (const Edge& e : edges) a = std::min(a, Clamp01(e.nx * (x + 0.5f) + e.ny * (y + 0.5f) - e.c + 0.5f));
            alpha[static_cast<std::size_t>(y) * size + x] = ToByte(a);
        }
    }
    return alpha;
}

// Adds a clear pixel on each side, so a turned box gets soft edges from filtering. For width 10,
// height 4 and radius 1, halfway down, the border column has d = 0.5 and alpha 0, the next d =
// -0.5 and alpha 255.
std::vector<std::uint8_t> BoxAlpha(int width, int height, float radius) {
    const int w = width + 2, h = height + 2;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const float hx = width * 0.5f, hy = height * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded box, negative inside.
            const float qx = std::abs(x + 0.5f - w * 0.5f) - (hx - r), qy = std::abs(y + 0.5f - h * 0.5f) - (hy - r);
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            alpha[static_cast<std::size_t>(y) * w + x] = ToByte(0.5f - d);
        }
    }
    return alpha;
}

ShapeTextures::ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

ShapeTextures::~ShapeTextures() { Clear(); }

// The textures belong to the renderer as well, so this must run, at the latest from the
// destructor, while the renderer still exists.
void ShapeTextures::Clear() {
    for (auto& [key, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
}

// Rounds up so that textures are shrunk rather than enlarged: 100 gives 128. Above 1024 the
// largest is stretched.
int ShapeTextures::LevelFor(float pixels) {
    int level = kSmallest;
    while (level < kLargest && level < pixels) level *= 2;
    return level;
}

SDL_Texture* ShapeTextures::Circle(float pixels) {
    const int level = LevelFor(pixels);
    return Get({kDisc, level, 0, 0}, level, level, [level] { return DiscAlpha(level, 0); });
}

SDL_Texture* ShapeTextures::Ring(float pixels, float innerRatio) {
    // Stopping at 63 keeps a band in even the thinnest ring: a ratio of 0.999 rounds to 64 and is
    // drawn as 63/64.
    const int steps = std::clamp(static_cast<int>(std::lround(innerRatio * kInnerSteps)), 0, kInnerSteps - 1);
    const int level = LevelFor(pixels);
    return Get({kRing, level, steps, 0}, level, level,
               [level, steps] { return DiscAlpha(level, static_cast<float>(steps) / kInnerSteps); });
}

SDL_Texture* ShapeTextures::Triangle(float pixels) {
    const int level = LevelFor(pixels);
    return Get({kTriangle, level, 0, 0}, level, level, [level] { return TriangleAlpha(level); });
}

SDL_Texture* ShapeTextures::Box(int width, int height, float radius) {
    width = std::clamp(width, 1, kLargestBox);
    height = std::clamp(height, 1, kLargestBox);
    // The radius is keyed in quarter pixels, 3.3 becoming 13 and drawn as 3.25, so tiny
    // differences share a texture.
    const int quarters = std::max(0, static_cast<int>(std::lround(radius * 4)));
    return Get({kBox, width, height, quarters}, width + 2, height + 2,
               [=] { return BoxAlpha(width, height, quarters / 4.0f); });
}

SDL_Texture* ShapeTextures::Get(const Key& key, int width, int height,
                                const std::function<std::vector<std::uint8_t>()>& makeAlpha) {
    // The cache keeps ownership of what it returns. If making the texture fails, the entry stays
    // without one and the next request tries again.
    Entry& entry = textures_[key];
    entry.lastFrame = frame_;
    if (entry.texture) return entry.texture;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const std::vector<std::uint8_t> alpha = makeAlpha();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        // White everywhere, so filtering never pulls in a dark fringe.
        for (int x = 0; x < width; ++x) {
            row[x] = (std::uint32_t{alpha[static_cast<std::size_t>(y) * width + x]} << 24) | 0xFFFFFFu;
        }
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry.texture;
}

void ShapeTextures::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const int kind = std::get<0>(it->first);
        // Discs and triangles have just one texture per size level, so they may stay. A ring last
        // used in frame 10 goes when the count reaches 611.
        if (kind != kDisc && kind != kTriangle && frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform::Sdl
