#pragma once
// PNG pictures through libpng: screenshots written, images read. (PNG is the one picture format
// the game keeps or shows.)
#include <SDL.h>

#include <string>

namespace Platform::Sdl {

// A surface as PNG bytes (no alpha channel) in *png; false with a log line when it cannot.
bool EncodePng(SDL_Surface* surface, std::string* png);

// A PNG file as an RGBA surface the caller frees; nullptr with the reason in *error.
SDL_Surface* LoadPng(const std::string& path, std::string* error);

}  // namespace Platform::Sdl
