#pragma once
// Sound through SDL's own audio device and a small mixer of ours: WAV clips are converted once to
// the device's format and held in memory, and play on channels, so one-shots overlap; music is a
// WAV streamed from its file on a track of its own. A voice is one play of a clip on a channel;
// when the channel moves on to another voice, the old voice is over. (A game with a few effects
// and a music loop needs no more: no decoder libraries are loaded.)
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Sdl {

class MixerSoundDevice final : public SoundDevice {
public:
    // nullptr and a one-line reason when no audio device can be opened.
    static std::unique_ptr<MixerSoundDevice> Open(std::string* error);
    ~MixerSoundDevice() override;

    ClipId LoadClip(const std::string& path) override;
    ClipId LoadMusic(const std::string& path) override;
    double ClipLength(ClipId clip) const override;
    VoiceId Play(ClipId clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool Playing(VoiceId voice) const override;
    // Muting sets the voice's volume to 0: it plays on silently and keeps its position.
    void SetMuted(VoiceId voice, bool muted) override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    MixerSoundDevice() = default;
    static void Fill(void* self, Uint8* out, int bytes);
    void Mix(std::int16_t* out, int frames);
    bool StreamMusic(std::int16_t* out, int frames);
    int FreeChannel();
    bool Current(VoiceId voice) const;
    void ApplyVolume(VoiceId voice);

    struct Clip {
        std::vector<std::int16_t> samples;  // the device's format: interleaved, at its rate
        std::string musicPath;              // music: read while it plays
        double length = 0;
    };
    // One WAV streamed from its file, converted to the device's format as it goes.
    struct Music {
        SDL_RWops* file = nullptr;
        SDL_AudioStream* stream = nullptr;
        Sint64 dataStart = 0, dataBytes = 0, read = 0;
        int frameBytes = 0;
        bool loop = false;
        int volume = 0;
        bool playing = false;
    };
    struct Channel {
        const std::vector<std::int16_t>* samples = nullptr;
        std::size_t position = 0;  // in samples
        bool loop = false;
        int volume = 0;            // 0 to 128
        bool playing = false;
    };
    struct Voice {
        int channel = -1;  // -1: the music track
        int volume = 0;
        bool muted = false;
    };
    bool OpenMusic(const Clip& clip, bool loop, int volume);
    void CloseMusic();

    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::vector<Clip> clips_;            // ClipId n is clips_[n - 1]
    // Touched by the audio thread: changed only with the device locked.
    std::vector<Channel> channels_;
    Music music_;
    std::vector<std::int32_t> mix_;      // the callback's sums, kept for its room
    std::vector<std::int16_t> musicBuffer_;
    // The frame's side.
    std::vector<VoiceId> channelVoice_;  // the voice each channel plays or last played
    VoiceId musicVoice_ = 0;
    std::map<VoiceId, Voice> voices_;    // only voices that still own their channel
    VoiceId lastVoice_ = 0;
};

}  // namespace Platform::Sdl
