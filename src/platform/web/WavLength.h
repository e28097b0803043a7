#pragma once
// The playing time of a RIFF WAVE file's bytes (the game's sounds are PCM WAV): the browser
// decodes sounds on its own time, but the engine asks for a clip's length at once.
#include <string_view>

namespace Platform::Web {

// Seconds; 0 when the bytes are no WAVE file with a format and a data chunk.
double WavLength(std::string_view bytes);

}  // namespace Platform::Web
