#pragma once
// Rendered texts kept as textures, so an unchanged label costs nothing per frame. Texts are
// rasterised white and tinted at draw time: a label that fades or changes colour reuses its
// texture. Entries not used for a few seconds are dropped.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/FontLibrary.h"

namespace Platform::Sdl {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: empty text, no font, or rasterising failed
        int width = 0, height = 0;
        float middle = 0;  // pixels from the top to the text's optical middle
        std::uint64_t lastFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Entry& Get(const std::string& text, float fontPixels, const std::string& language, float alignX);
    // Ends a frame: entries unused for kKeepFrames frames are dropped.
    void EndFrame();
    void Clear();

    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Rasterised() const { return rasterised_; }  // texts drawn by the font so far

    static constexpr std::uint64_t kKeepFrames = 300;

private:
    using Key = std::tuple<std::string, int, std::string, int>;  // text, pixels, language, alignment
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterised_ = 0;
};

}  // namespace Platform::Sdl
