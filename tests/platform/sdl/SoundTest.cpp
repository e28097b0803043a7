// Sound through the mixer on SDL's dummy audio driver, and the silent device that stands in
// when there is no audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SdlTestSupport.h"
#include "platform/engine/ClipLength.h"
#include "platform/sdl/MixerSoundDevice.h"
#include "platform/sdl/SdlBackends.h"

namespace {

using namespace SdlTest;
using Platform::Sdl::MixerSoundDevice;

// Waits (generously: the dummy driver plays in real time on a busy machine) until the voice
// has stopped; false if it never did.
bool EndsWithin(const Platform::SoundDevice& device, Platform::VoiceId voice, double seconds) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Returns at the first poll that finds the voice over, so a generous limit costs time only
        // when the test is about to fail.
        if (!device.Playing(voice)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Gives each test its own open mixer and a quarter-second clip. A failed assertion in SetUp makes
// GoogleTest skip the test body, so the tests use device and clip without checking them.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = MixerSoundDevice::Open(&error);
        ASSERT_TRUE(device) << error;
        WriteWav(dir.File("blip.wav"), 0.25);
        clip = device->LoadClip(dir.File("blip.wav"));
        ASSERT_NE(clip, 0);
    }
    TempDir dir;
    // Declared before device on purpose: the driver name is already set when SetUp opens the
    // mixer, and as members are destroyed in reverse order, the device closes before the variable
    // is restored and the folder removed.
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerSoundDevice> device;
    Platform::ClipId clip = 0;
};

TEST_F(MixerTest, OneShotPlaysToItsEndWhileALoopGoesOnUntilStopped) {
    EXPECT_NEAR(device->ClipLength(clip), 0.25, 0.01);
    const Platform::VoiceId once = device->Play(clip, false, 1);
    const Platform::VoiceId loop = device->Play(clip, true, 0.5f);
    ASSERT_NE(once, 0);
    ASSERT_NE(loop, 0);
    EXPECT_NE(once, loop);
    EXPECT_TRUE(device->Playing(once)) << "one-shots overlap";
    EXPECT_TRUE(device->Playing(loop));
    const auto start = std::chrono::steady_clock::now();
    // The limit is twenty times the clip's length, which leaves room for a slow machine.
    EXPECT_TRUE(EndsWithin(*device, once, 5.0));
    // The dummy driver plays in real time, so the clip cannot be over before its length.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.2);
    EXPECT_TRUE(device->Playing(loop)) << "still looping after the one-shot's end";
    device->Stop(loop);
    EXPECT_FALSE(device->Playing(loop));
}

// Voice ids must outlive their channels: the id of a finished voice may not come to mean whatever
// plays there next.
TEST_F(MixerTest, AFinishedVoiceStaysOverWhenItsChannelPlaysAnother) {
    const Platform::VoiceId first = device->Play(clip, false, 1);
    ASSERT_TRUE(EndsWithin(*device, first, 5.0));
    const Platform::VoiceId second = device->Play(clip, true, 1);  // takes the freed channel
    EXPECT_FALSE(device->Playing(first));
    // Were the old id matched by channel alone, this Stop would end the second voice and the last
    // check would fail.
    device->Stop(first);
    device->SetMuted(first, true);
    EXPECT_TRUE(device->Playing(second)) << "acting on an old voice must not reach the new one";
    device->Stop(second);
}

TEST_F(MixerTest, MutedVoicesPlayOnAndManyOneShotsFindChannels) {
    const Platform::VoiceId loop = device->Play(clip, true, 1);
    device->SetMuted(loop, true);
    // Longer than the 0.25 s clip, so the muted loop has to pass its end and start again to be
    // still playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(device->Playing(loop)) << "muting is not stopping";
    device->SetMuted(loop, false);
    EXPECT_TRUE(device->Playing(loop));

    std::vector<Platform::VoiceId> voices;
    // With the loop this needs 41 voices at once. All the clips are started before the first is
    // checked, so every one of them must have found a channel without cutting off another.
    for (int i = 0; i < 40; ++i) voices.push_back(device->Play(clip, false, 0.1f));
    for (Platform::VoiceId v : voices) EXPECT_TRUE(device->Playing(v));
    device->Stop(loop);
}

TEST_F(MixerTest, UnreadableClipsAreZeroWithALogLine) {
    LogCapture log;
    EXPECT_EQ(device->LoadClip(dir.File("missing.wav")), 0);
    std::ofstream(dir.File("junk.wav")) << "not a sound";
    EXPECT_EQ(device->LoadClip(dir.File("junk.wav")), 0);
    EXPECT_EQ(device->LoadMusic(dir.File("missing.ogg")), 0);
    // One line for each of the three failed loads: a missing clip, a file that is not a sound and
    // missing music. The count is taken before the Play calls below, which are not part of it.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(device->Play(0, false, 1), 0);
    // Neither 0, the id of a failed load, nor an id that was never given out may start a voice.
    EXPECT_EQ(device->Play(99, false, 1), 0);
    EXPECT_FALSE(device->Playing(0));
}

TEST(SoundDevice, WithoutAnAudioDeviceTheGameGetsASilentDeviceAndOneLogLine) {
    TempDir dir;
    WriteWav(dir.File("blip.wav"), 0.5);
    EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    // Installed before the device is created, as the line to be counted is logged during creation.
    LogCapture log;
    auto device = Platform::Sdl::CreateSoundDevice(false);
    ASSERT_TRUE(device);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];
    const Platform::ClipId clip = device->LoadClip(dir.File("blip.wav"));
    ASSERT_NE(clip, 0);
    // Clips still load and have their true length without any audio, so game code that times
    // itself by a clip keeps working.
    EXPECT_NEAR(device->ClipLength(clip), 0.5, 0.01);
    const Platform::VoiceId voice = device->Play(clip, true, 1);
    EXPECT_NE(voice, 0);
    // Play gives a non-zero id, so callers do not take it for a failure, yet the voice counts as
    // over at once, even for a loop. Code waiting for a sound to end therefore does not hang.
    EXPECT_FALSE(device->Playing(voice));
    device->SetMuted(voice, true);
    device->Stop(voice);
    // Loading, playing, muting and stopping add nothing to the one line from creation.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SoundDevice, HeadlessIsSilentWithoutALogLine) {
    LogCapture log;
    // True asks for the headless device, where silence is expected and so not worth a line.
    auto device = Platform::Sdl::CreateSoundDevice(true);
    ASSERT_TRUE(device);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(device->LoadClip("/nonexistent/shot.wav"), 0);
    EXPECT_EQ(log.lines.size(), 1u) << "a missing clip is still worth a line";
}

// Ogg files reduced to what the length is read from: the codec header on the first page and
// the sample position on the last.
std::vector<unsigned char> OggPage(std::uint64_t granule, const std::vector<unsigned char>& packet) {
    // Capture pattern, then a version and a flags byte of zero. The granule position follows at
    // offset 6 as eight little-endian bytes.
    std::vector<unsigned char> page = {'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    page.resize(26, 0);  // serial, sequence, checksum
    // One segment, whose length is the next byte. A packet must therefore be under 255 bytes, as a
    // length of 255 would mean that it goes on in another segment.
    page.push_back(1);
    page.push_back(static_cast<unsigned char>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

// Writes the header page, thirty filler pages, the page holding the real end position and one page
// without a position. A reader must pass over that last page and still find lastGranule.
void WriteOgg(const std::string& path, const std::vector<unsigned char>& header, std::uint64_t lastGranule) {
    std::vector<unsigned char> bytes = OggPage(0, header);
    const std::vector<unsigned char> filler(3000, 0x55);
    for (int i = 0; i < 30; ++i) {
        // Positions climb only to 29000, well below the ends the tests use, so stopping at one of
        // these pages gives a visibly wrong length.
        const auto page = OggPage(static_cast<std::uint64_t>(i) * 1000, {filler.begin(), filler.begin() + 200});
        bytes.insert(bytes.end(), page.begin(), page.end());
    }
    const auto last = OggPage(lastGranule, {filler.begin(), filler.begin() + 100});
    bytes.insert(bytes.end(), last.begin(), last.end());
    // All bits set is -1, Ogg's mark for a page on which no packet finishes. Taken as a number, it
    // would give an absurd length.
    const auto open = OggPage(~std::uint64_t{0}, {filler.begin(), filler.begin() + 50});  // no packet ends here
    bytes.insert(bytes.end(), open.begin(), open.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(ClipLength, ReadsWavAndOggLengthsWithoutADevice) {
    TempDir dir;
    WriteWav(dir.File("a.wav"), 1.5, 11025);
    // 1.5 s at 11025 Hz is cut to 16537 frames, or about 1.49995 s, hence the tolerance.
    EXPECT_NEAR(Platform::ReadClipLength(dir.File("a.wav")), 1.5, 0.001);

    // The start of a Vorbis identification header: packet type 1, the name, a four-byte version
    // and two channels. The sample rate comes next, low byte first, so 0x44 0xAC reads as 0xAC44.
    std::vector<unsigned char> vorbis = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (unsigned char b : {0x44, 0xAC, 0x00, 0x00}) vorbis.push_back(b);  // 44100 Hz
    vorbis.resize(30, 0);
    WriteOgg(dir.File("v.ogg"), vorbis, 44100 * 3);
    EXPECT_NEAR(Platform::ReadClipLength(dir.File("v.ogg")), 3.0, 1e-9);

    std::vector<unsigned char> opus = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0x38, 0x01};  // pre-skip 312
    opus.resize(19, 0);
    // Opus positions count at 48 kHz and include the pre-skip, which has to come off: (96312 -
    // 312) / 48000 = 2. Leaving it in would give 2.0065 and fail.
    WriteOgg(dir.File("o.opus"), opus, 48000 * 2 + 312);
    EXPECT_NEAR(Platform::ReadClipLength(dir.File("o.opus")), 2.0, 1e-9);

    // A WAV's length comes from its chunks, as SDL's decoder counts it: the game's own sounds,
    // and a stereo 8-bit file whose data follows an odd-sized chunk (padded to an even size).
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PINDRIFT_ASSETS_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++sounds;
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &data, &bytes), nullptr) << entry.path();
        SDL_FreeWAV(data);
        // A frame is one sample for each channel, so 16-bit stereo divides the byte count by 4.
        // The decoded data itself is not needed and is already freed.
        const double frames = static_cast<double>(bytes) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels);
        EXPECT_DOUBLE_EQ(Platform::ReadClipLength(entry.path().string()), frames / spec.freq) << entry.path();
    }
    // Pins the number of files checked, so an empty folder cannot let the loop pass without
    // testing anything. Adding or removing a WAV there means changing it.
    EXPECT_EQ(sounds, 5);
    {
        // The RIFF size is left as four underscores, so a right answer cannot come from that
        // field.
        std::string wav = "RIFF____WAVEfmt ";
        // Appends the low n bytes of v, lowest first, as WAV stores its numbers.
        auto le = [&wav](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        le(16, 4), le(1, 2), le(2, 2), le(8000, 4), le(16000, 4), le(2, 2), le(8, 2);
        // The chunk declares 3 bytes but takes up 4. The padding zero is added as a char because
        // appending it inside a string literal would stop at the zero. A reader that ignores the
        // padding looks for the next chunk one byte early.
        wav += "LIST", le(3, 4), wav += "abc", wav += '\0';
        wav += "data", le(4000, 4), wav += std::string(4000, '\x80');
        std::ofstream(dir.File("odd.wav"), std::ios::binary) << wav;
        // 4000 bytes at 2 bytes a frame are 2000 frames, and 2000 / 8000 Hz is 0.25 s.
        EXPECT_DOUBLE_EQ(Platform::ReadClipLength(dir.File("odd.wav")), 0.25);
    }

    std::ofstream(dir.File("x.bin")) << "neither kind";
    // Zero is the answer both for content of an unknown kind and for a missing file, so callers
    // cannot tell the two apart by it.
    EXPECT_EQ(Platform::ReadClipLength(dir.File("x.bin")), 0);
    EXPECT_EQ(Platform::ReadClipLength(dir.File("none.ogg")), 0);
}

}  // namespace
