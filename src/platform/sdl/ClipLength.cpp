/*
 * Works out how many seconds a sound file plays by looking at its first four bytes and handing it
 * to the matching reader. WAV data is loaded through SDL and its byte count divided by the byte
 * rate; Ogg files are not decoded, only their first 512 bytes and last 64 KiB are read. A result
 * of 0 stands for unknown as well as for empty, so callers cannot tell the two apart.
 */
#include "platform/sdl/ClipLength.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Platform::Sdl {
namespace {

// Reads from the last byte down, so the bytes 0x44 0xAC give 0xAC44, which is 44100, on any host
// byte order.
std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double WavLength(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return 0;
    SDL_FreeWAV(data);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes last one second.
    return frameBytes > 0 && spec.freq > 0 ? static_cast<double>(bytes) / frameBytes / spec.freq : 0;
}

// An Ogg stream's last page carries the number of samples played by its end; the first page
// holds the codec header with the sample rate.
double OggLength(std::ifstream& file) {
    std::vector<unsigned char> head(512);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return 0;
    // An Ogg page header is 27 bytes plus a segment table whose length is in byte 26; with one
    // segment the codec packet starts at byte 28.
    const std::size_t packet = 27 + head[26];
    double rate = 0;
    std::uint64_t preSkip = 0;
    if (head.size() >= packet + 16 && std::memcmp(&head[packet], "\x01vorbis", 7) == 0) {
        rate = static_cast<double>(LittleEndian(&head[packet + 12], 4));
    } else if (head.size() >= packet + 19 && std::memcmp(&head[packet], "OpusHead", 8) == 0) {
        rate = 48000;  // Opus positions always count at 48 kHz
        preSkip = LittleEndian(&head[packet + 10], 2);
    }
    if (rate <= 0) return 0;

    // A file shorter than 512 bytes leaves the stream in a failed state, and seeking would fail
    // until that is cleared.
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // An Ogg page is at most 65307 bytes, so this tail reaches back to the header of a page that
    // ends the file.
    const std::streamoff tailStart = std::max<std::streamoff>(0, size - 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - tailStart));
    file.seekg(tailStart);
    file.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    // The scan runs backwards to meet the last page first. It starts 14 bytes before the end, the
    // last place where the 8-byte position at offset 6 still fits.
    for (std::size_t i = tail.size() >= 14 ? tail.size() - 13 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        const std::uint64_t granule = LittleEndian(&tail[i + 6], 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        // Opus counts samples the decoder must drop at the start: position 96312 with a pre-skip
        // of 312 is 96000 samples, or 2 seconds.
        return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0;
    }
    return 0;
}

}  // namespace

double ReadClipLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, 4)) return 0;
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(path);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(file);
    return 0;
}

}  // namespace Platform::Sdl
