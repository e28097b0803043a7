#pragma once
// A sound device that plays nothing but still answers: for headless runs and machines without
// an audio device. Clips that exist load (with their length when it is cheap to read), voices
// start and are over at once.
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

class SilentSoundDevice final : public SoundDevice {
public:
    ClipId LoadClip(const std::string& path) override;
    double ClipLength(ClipId clip) const override;
    VoiceId Play(ClipId clip, bool loop, float volume) override;
    void Stop(VoiceId) override {}
    bool Playing(VoiceId) const override { return false; }
    void SetMuted(VoiceId, bool) override {}

private:
    std::vector<double> lengths_;  // ClipId n is lengths_[n - 1]
    VoiceId lastVoice_ = 0;
};

}  // namespace Platform::Desktop
