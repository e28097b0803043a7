/*
 * Plays sounds for a component through the engine's sound device: one main voice, restarted by
 * each Play, and a list of overlapping one-shots. Mute and volume are remembered here and passed
 * to the running voices. Stop ends them all, and deactivation, destruction and the destructor go
 * through it.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
constexpr std::size_t kOneShots = 8;
}  // namespace

// Voices are not copied: they stay with the original, which alone stops them.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip(other.clip), loop(other.loop), volume(other.volume), mute_(other.mute_) {}

AudioSource::~AudioSource() { Stop(); }

SoundDevice& AudioSource::Device() const { return GetEngine().GetSound(); }

void AudioSource::Play() {
    if (!IsActive()) return;
    SoundDevice& device = Device();
    if (voice_) device.Stop(voice_);
    voice_ = clip ? device.Play(clip, loop, volume) : 0;
    // The device starts a voice without knowing of the mute, so it is applied right after.
    if (voice_ && mute_) device.SetMuted(voice_, true);
}

void AudioSource::Stop() {
    // With no voices the engine is not asked for its device.
    if (!HasVoices()) return;
    SoundDevice& device = Device();
    if (voice_) device.Stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_) device.Stop(v);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(ClipId oneShot) {
    if (!IsActive() || oneShot == 0) return;
    SoundDevice& device = Device();
    // Finished one-shots make room, so the list stays as long as the overlap.
    std::erase_if(oneShots_, [&device](VoiceId v) { return !device.Playing(v); });
    // Reserved at the first one-shot, so sources that play none allocate nothing here.
    if (oneShots_.capacity() == 0) oneShots_.reserve(kOneShots);
    const VoiceId v = device.Play(oneShot, false, volume);
    if (!v) return;
    if (mute_) device.SetMuted(v, true);
    oneShots_.push_back(v);
}

bool AudioSource::IsPlaying() const {
    if (!HasVoices()) return false;
    const SoundDevice& device = Device();
    if (voice_ && device.Playing(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&device](VoiceId v) { return device.Playing(v); });
}

void AudioSource::SetMuted(bool mute) {
    // Stored even with nothing playing, for voices started later.
    mute_ = mute;
    if (!HasVoices()) return;
    SoundDevice& device = Device();
    if (voice_) device.SetMuted(voice_, mute);
    for (VoiceId v : oneShots_) device.SetMuted(v, mute);
}

void AudioSource::SetVolume(float level) {
    volume = level;
    if (!HasVoices()) return;
    SoundDevice& device = Device();
    if (voice_) device.SetVolume(voice_, level);
    for (VoiceId v : oneShots_) device.SetVolume(v, level);
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Platform
