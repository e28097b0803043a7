/*
 * Moves pixels between SDL surfaces and PNG data with libpng's png_image calls. Writing first
 * converts the surface to plain RGB, then encodes from that copy. Reading takes the picture's size
 * from the file before the surface is made, then decodes straight into its pixels.
 */
#include "platform/sdl/Png.h"

#include <png.h>

#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Sdl {

bool EncodePng(SDL_Surface* surface, std::string* png) {
    png->clear();
    SDL_Surface* rgb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (!rgb) {
        Log::Line(std::string("Screenshot: cannot make a PNG (") + SDL_GetError() + ")");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgb->w);
    image.height = static_cast<png_uint_32>(rgb->h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Asked for its size first, then written into room of that size.
    bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgb->pixels, rgb->pitch, nullptr) != 0;
    if (encoded) {
        png->resize(size);
        encoded = png_image_write_to_memory(&image, png->data(), &size, 0, rgb->pixels, rgb->pitch, nullptr) != 0;
        // The second call reports the bytes really written; after a failure nothing half-made
        // stays in *png.
        png->resize(encoded ? size : 0);
    }
    if (!encoded) Log::Line(std::string("Screenshot: cannot make a PNG (") + image.message + ")");
    png_image_free(&image);
    SDL_FreeSurface(rgb);
    return encoded;
}

SDL_Surface* LoadPng(const std::string& path, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = image.message;
        return nullptr;
    }
    // Must be set before the finishing read: libpng converts whatever the file holds to this
    // layout, whose byte order is that of SDL_PIXELFORMAT_RGBA32.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        // The read was begun but will not be finished, so its state is released here;
        // png_image_finish_read releases it itself, even on failure.
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        if (error) *error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace Platform::Sdl
