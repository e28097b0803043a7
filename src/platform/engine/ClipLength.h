#pragma once
// The playing time of a sound file, read from the file without an audio device or decoder: WAV
// from its format and data chunks, Ogg Vorbis and Opus from their headers and last page. 0 when
// the file cannot be read or is of another kind.
#include <string>

namespace Platform {

double ReadClipLength(const std::string& path);

}  // namespace Platform
