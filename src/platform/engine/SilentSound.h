#pragma once
// The sound device of headless runs and of machines without an audio device: accepts everything,
// plays nothing.
#include "platform/engine/Backend.h"

namespace Platform {

class SilentSound final : public SoundDevice {
public:
    ClipId LoadClip(const std::string&) override { return ++clips_; }
    double ClipLength(ClipId) const override { return 0; }
    VoiceId Play(ClipId, bool, float) override { return 0; }
    void Stop(VoiceId) override {}
    bool Playing(VoiceId) const override { return false; }
    void SetMuted(VoiceId, bool) override {}

private:
    ClipId clips_ = 0;
};

}  // namespace Platform
