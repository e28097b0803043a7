/*
 * Fills textures_ as pictures are asked for: Get records the path before loading, so a failure
 * stays behind as a null entry and is not tried again until Clear.
 */
#include "platform/sdl/ImageCache.h"

#include "platform/sdl/Png.h"

#include "platform/engine/Log.h"

namespace Platform::Sdl {

ImageCache::~ImageCache() { Clear(); }

// Needs renderer_ still alive, because SDL destroys a renderer's textures with it. Pointers handed
// out by Get are dead afterwards.
void ImageCache::Clear() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    textures_.clear();
}

SDL_Texture* ImageCache::Get(const std::string& path) {
    auto [it, added] = textures_.try_emplace(path, nullptr);
    if (!added) return it->second;
    std::string why;
    if (SDL_Surface* picture = LoadPng(path, &why)) {
        it->second = SDL_CreateTextureFromSurface(renderer_, picture);
        if (!it->second) why = SDL_GetError();
        SDL_FreeSurface(picture);
    }
    if (!it->second) {
        Log::Line("Image: cannot load " + path + " (" + why + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
    return it->second;
}

}  // namespace Platform::Sdl
