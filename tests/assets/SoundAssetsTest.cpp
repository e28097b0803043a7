// The shipped sounds, read straight from their bytes: the mixer would accept more than we want
// (stereo, 8-bit, clipped), so the format and levels are checked here, without SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Pcm {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Walks the RIFF chunks (skipping any it does not need); nullopt, with a reason, if malformed.
std::optional<Pcm> ReadWav(const fs::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto tag = [&](std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); };
    if (b.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") return why = "no RIFF/WAVE header", std::nullopt;
    if (Le(b, 4, 4) + 8 != b.size()) return why = "RIFF size does not match the file", std::nullopt;
    Pcm pcm;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = tag(at);
        const std::size_t size = Le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) return why = "chunk '" + id + "' runs past the end", std::nullopt;
        if (id == "fmt " && size >= 16) {
            pcm.format = static_cast<std::uint16_t>(Le(b, body, 2));
            pcm.channels = static_cast<std::uint16_t>(Le(b, body + 2, 2));
            pcm.rate = Le(b, body + 4, 4);
            pcm.bits = static_cast<std::uint16_t>(Le(b, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (size % 2 != 0) return why = "odd data size", std::nullopt;
            for (std::size_t i = body; i < body + size; i += 2)
                pcm.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(b, i, 2))));
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) return why = "missing fmt or data chunk", std::nullopt;
    return pcm;
}

double Dbfs(int magnitude) { return 20.0 * std::log10(std::max(magnitude, 1) / 32767.0); }

int PeakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

struct Expected {
    const char* file;
    double minSeconds, maxSeconds;
    double minPeakDb, maxPeakDb;
};

// Effects sit near -3 dBFS, the tick of every tap and the music well under them so they never
// cover the game's cues.
constexpr Expected kSounds[] = {
    {"launch.wav", 0.04, 0.12, -15.0, -9.0},
    {"shot.wav", 0.08, 0.30, -6.0, -1.0},
    {"pass.wav", 0.40, 0.90, -6.0, -1.0},
    {"fail.wav", 0.30, 0.80, -6.0, -1.0},
    {"music.wav", 16.0, 24.0, -18.0, -9.0},
};

TEST(SoundAssets, AreMono16BitPcmOfTheRightLengthAndLevelWithoutClicks) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.file);
        const fs::path path = fs::path(PINDRIFT_ASSETS_DIR) / "sounds" / e.file;
        ASSERT_TRUE(fs::exists(path)) << path;
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(path, why);
        ASSERT_TRUE(pcm) << why;
        EXPECT_EQ(pcm->format, 1);
        EXPECT_EQ(pcm->channels, 1);
        EXPECT_EQ(pcm->bits, 16);
        EXPECT_TRUE(pcm->rate == 22050 || pcm->rate == 44100) << pcm->rate;
        EXPECT_GE(pcm->Seconds(), e.minSeconds);
        EXPECT_LE(pcm->Seconds(), e.maxSeconds);

        const std::vector<std::int16_t>& s = pcm->samples;
        ASSERT_GT(s.size(), static_cast<std::size_t>(pcm->rate / 100));
        const int peak = PeakOf(s, 0, s.size());
        EXPECT_LT(peak, 32767) << "touches full scale: clipped";
        EXPECT_GE(Dbfs(peak), e.minPeakDb);
        EXPECT_LE(Dbfs(peak), e.maxPeakDb);

        // Starting or stopping on a step clicks: the ends sit at (near) silence and ramp over a
        // few milliseconds, so the outer quarter millisecond stays far below the sound's body.
        const std::size_t edge = pcm->rate / 4000;
        EXPECT_LE(std::abs(s.front()), 64);
        EXPECT_LE(std::abs(s.back()), 64);
        EXPECT_LT(Dbfs(PeakOf(s, 0, edge)), -40.0);
        EXPECT_LT(Dbfs(PeakOf(s, s.size() - edge, s.size())), -40.0);
    }
}

TEST(SoundAssets, MusicLoopsWithoutAStepAndStaysSmall) {
    const fs::path path = fs::path(PINDRIFT_ASSETS_DIR) / "sounds" / "music.wav";
    std::string why;
    const std::optional<Pcm> pcm = ReadWav(path, why);
    ASSERT_TRUE(pcm) << why;
    const std::vector<std::int16_t>& s = pcm->samples;
    ASSERT_GE(s.size(), 2u);
    // Looping joins the last sample to the first: that jump must be no bigger than the
    // music's own gentlest motion, a few bits at most.
    EXPECT_LE(std::abs(static_cast<int>(s.back()) - static_cast<int>(s.front())), 64);
    EXPECT_LT(fs::file_size(path), 2u * 1024 * 1024);
}

TEST(SoundAssets, TheReaderRejectsDamagedFiles) {
    // Guards the checks above: a reader that accepted anything would pass them vacuously.
    const TestSupport::ScratchFolder scratch;
    const std::string good = TestSupport::ReadFile(fs::path(PINDRIFT_ASSETS_DIR) / "sounds" / "shot.wav");
    ASSERT_GT(good.size(), 44u);
    auto withRiffSize = [](std::string bytes) {  // keeps the outer size honest, so the inner checks are reached
        const auto size = static_cast<std::uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
        return bytes;
    };
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 10)},
        {"data chunk cut short", withRiffSize(good.substr(0, good.size() - 10))},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"no chunks", withRiffSize(good.substr(0, 12))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = scratch.Path() / "damaged.wav";
        TestSupport::WriteFile(file, c.content);
        std::string why;
        EXPECT_FALSE(ReadWav(file, why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(withRiffSize(good), good);  // the good file's own size field is what the helper writes
}

}  // namespace
