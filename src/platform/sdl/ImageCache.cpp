#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace Platform::Sdl {

ImageCache::~ImageCache() { Clear(); }

void ImageCache::Clear() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    textures_.clear();
}

SDL_Texture* ImageCache::Get(const std::string& path) {
    auto [it, added] = textures_.try_emplace(path, nullptr);
    if (!added) return it->second;
    it->second = IMG_LoadTexture(renderer_, path.c_str());
    if (!it->second) {
        Log::Line("Image: cannot load " + path + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(it->second, SDL_ScaleModeLinear);
    return it->second;
}

}  // namespace Platform::Sdl
