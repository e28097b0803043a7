#pragma once
// Sound through SDL2_mixer: clips are decoded into memory and play on mixer channels, so
// one-shots overlap; music streams on the mixer's music track. A voice is one play of a clip on
// a channel; when the channel moves on to another voice, the old voice is over.
#include <SDL.h>
#include <SDL_mixer.h>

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
    int FreeChannel();
    bool Current(VoiceId voice) const;
    void ApplyVolume(VoiceId voice) const;

    struct Clip {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        double length = 0;
    };
    struct Voice {
        int channel = -1;  // -1: the music track
        float volume = 1;
        bool muted = false;
    };
    bool audioStarted_ = false, mixerOpen_ = false;
    std::vector<Clip> clips_;              // ClipId n is clips_[n - 1]
    std::vector<VoiceId> channelVoice_;    // the voice each channel plays or last played
    VoiceId musicVoice_ = 0;
    std::map<VoiceId, Voice> voices_;      // only voices that still own their channel
    VoiceId lastVoice_ = 0;
};

}  // namespace Platform::Sdl
