#pragma once
// Pictures by resource path, loaded on first use (PNG, SVG, ... through SDL2_image). A picture
// that cannot be loaded is logged once and then skipped.
#include <SDL.h>

#include <map>
#include <string>

namespace Platform::Sdl {

class ImageCache {
public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    SDL_Texture* Get(const std::string& path);  // nullptr when it cannot be loaded
    void Clear();

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace Platform::Sdl
