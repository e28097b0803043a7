#pragma once
// Plays sound clips on the engine's sound device. One main voice (Play/Stop, optionally looping)
// and any number of overlapping one-shots. Muting silences every voice of the source but keeps
// them running, so unmuting resumes where the sound has got to. Deactivating or destroying the
// object stops its sounds.
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"

namespace Platform {

class AudioSource : public ComponentOf<AudioSource> {
public:
    ClipId clip = 0;
    bool loop = false;
    float volume = 1;

    AudioSource() = default;
    // Settings only: a copy plays nothing yet.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Starts `clip` from the beginning on the main voice (stopping what it played). Sources on
    // inactive objects play nothing.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Plays a clip once, overlapping whatever else plays.
    void PlayOneShot(ClipId oneShot);
    bool IsPlaying() const;

    bool Muted() const { return mute_; }
    void SetMuted(bool mute);
    // Sets `volume` and applies it to the voices already playing.
    void SetVolume(float level);

    void OnDeactivate() override;
    void OnDestroy() override;

private:
    SoundDevice& Device() const;
    bool HasVoices() const { return voice_ != 0 || !oneShots_.empty(); }

    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace Platform
