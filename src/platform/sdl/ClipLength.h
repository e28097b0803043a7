#pragma once
// The playing time of a sound file, read without an audio device: WAV through SDL, Ogg Vorbis
// and Opus from their headers and last page. 0 when the file cannot be read or is of another kind.
#include <string>

namespace Platform::Sdl {

double ReadClipLength(const std::string& path);

}  // namespace Platform::Sdl
