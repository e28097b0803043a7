#pragma once
// White shapes with soft edges for tinting at draw time. Discs and rings are made at a few
// power-of-two sizes and scaled (linear filtering): the size just above the drawn size keeps the
// edge about one pixel wide at every scale. Turned boxes are made at their drawn pixel size with
// a transparent border, so turning them filters the edge in every renderer.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace Platform::Sdl {

// Alpha of a size x size disc, row by row; innerRatio > 0 cuts a hole of that fraction of the
// radius (a ring). Edges cover one pixel, so alpha is the pixel's share of the shape.
std::vector<std::uint8_t> DiscAlpha(int size, float innerRatio);
// Alpha of a size x size triangle: base along the bottom row, apex at the top centre.
std::vector<std::uint8_t> TriangleAlpha(int size);
// Alpha of a width x height box with rounded corners, centred in a picture one pixel larger
// on every side.
std::vector<std::uint8_t> BoxAlpha(int width, int height, float radius);

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer);
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // A disc texture suited to a circle drawn `pixels` across; nullptr if it cannot be made.
    SDL_Texture* Circle(float pixels);
    // A ring texture: inner radius is innerRatio of the outer one (kept to 1/64 steps).
    SDL_Texture* Ring(float pixels, float innerRatio);
    // A triangle texture suited to a triangle drawn `pixels` across (square; stretched to its box).
    SDL_Texture* Triangle(float pixels);
    // A box of whole pixels with a one-pixel transparent border (so 2 pixels larger).
    SDL_Texture* Box(int width, int height, float radius);
    // Drops ring and box textures that were not used for a while; discs and triangles stay.
    void EndFrame();
    // Forgets every texture (the renderer lost them).
    void Clear();

    static int LevelFor(float pixels);
    static constexpr int kLargestBox = 4096;

private:
    enum Kind { kDisc, kRing, kBox, kTriangle };
    using Key = std::tuple<int, int, int, int>;  // kind and its measures
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Get(const Key& key, int width, int height, const std::function<std::vector<std::uint8_t>()>& alpha);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace Platform::Sdl
