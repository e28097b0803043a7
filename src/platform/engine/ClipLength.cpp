#include "platform/engine/ClipLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Platform {
namespace {

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Frames are counted as a decoder would give them: the data chunk's whole blocks (cut to what
// the file holds), or for compressed formats the sample count of the fact chunk.
double WavLength(std::ifstream& file) {
    unsigned char riff[12];
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    std::uint64_t rate = 0, blockAlign = 0, factFrames = 0;
    unsigned format = 0;
    bool haveFormat = false, haveFact = false;
    for (;;) {
        unsigned char head[8];
        if (!file.read(reinterpret_cast<char*>(head), 8)) return 0;
        const std::uint64_t size = LittleEndian(head + 4, 4);
        const std::streamoff body = file.tellg();
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[40] = {};
            file.read(reinterpret_cast<char*>(fmt), static_cast<std::streamsize>(std::min<std::uint64_t>(size, 40)));
            format = static_cast<unsigned>(LittleEndian(fmt, 2));
            rate = LittleEndian(fmt + 4, 4);
            blockAlign = LittleEndian(fmt + 12, 2);
            if (format == 0xFFFE && size >= 40) format = static_cast<unsigned>(LittleEndian(fmt + 24, 2));
            haveFormat = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            unsigned char fact[4];
            file.read(reinterpret_cast<char*>(fact), 4);
            factFrames = LittleEndian(fact, 4);
            haveFact = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat || rate == 0 || blockAlign == 0) return 0;
            // PCM, IEEE float, A-law and mu-law: one block is one frame of every channel.
            if (format == 1 || format == 3 || format == 6 || format == 7) {
                file.seekg(0, std::ios::end);
                const std::uint64_t held = static_cast<std::uint64_t>(file.tellg() - body);
                return static_cast<double>(std::min(size, held) / blockAlign) / static_cast<double>(rate);
            }
            return haveFact ? static_cast<double>(factFrames) / static_cast<double>(rate) : 0;
        }
        file.clear();
        file.seekg(body + static_cast<std::streamoff>(size + (size & 1)));  // chunks are padded to even sizes
    }
}

// An Ogg stream's last page carries the number of samples played by its end; the first page
// holds the codec header with the sample rate.
double OggLength(std::ifstream& file) {
    std::vector<unsigned char> head(512);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return 0;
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

    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    const std::streamoff tailStart = std::max<std::streamoff>(0, size - 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - tailStart));
    file.seekg(tailStart);
    file.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    for (std::size_t i = tail.size() >= 14 ? tail.size() - 13 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        const std::uint64_t granule = LittleEndian(&tail[i + 6], 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0;
    }
    return 0;
}

}  // namespace

double ReadClipLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, 4)) return 0;
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(file);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(file);
    return 0;
}

}  // namespace Platform
