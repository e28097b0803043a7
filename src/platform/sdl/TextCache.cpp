/*
 * Finds a text's texture by string, pixel size, language and alignment, rasterising it through the
 * font library on first request. Each lookup stamps its entry with the current frame, and EndFrame
 * advances that count and destroys entries whose stamp has grown too old.
 */
#include "platform/sdl/TextCache.h"

namespace Platform::Sdl {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

// The reference points into the map, so it holds only until EndFrame or Clear erases the entry.
const TextCache::Entry& TextCache::Get(const std::string& text, float fontPixels, const std::string& language,
                                       float alignX) {
    // Alignment changes only how lines sit against each other.
    const bool multiline = text.find('\n') != std::string::npos;
    // One-line texts share value 1 whatever alignX is, so they are not rasterised again per
    // alignment.
    const int alignment = !multiline ? 1 : alignX < 0.25f ? 0 : alignX > 0.75f ? 2 : 1;
    auto [it, added] = entries_.try_emplace(Key{text, FontLibrary::PixelSize(fontPixels), language, alignment});
    Entry& entry = it->second;
    entry.lastFrame = frame_;
    if (!added) return entry;

    SDL_Surface* surface = fonts_.Render(text, fontPixels, language, alignX);
    // The entry stays with a null texture, so a failed text is not rendered again while it remains
    // cached.
    if (!surface) return entry;
    ++rasterised_;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.middle = fonts_.OpticalMiddle(text, fontPixels, language);
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is kept at count 310 and dropped at 311.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform::Sdl
