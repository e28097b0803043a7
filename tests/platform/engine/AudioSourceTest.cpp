/*
 * Checks how an AudioSource drives the sound device: one main voice that Play restarts, one-shots
 * that overlap it, and mute and volume applied to all of them. The engine is given a fake device
 * that records each voice, so a test acts on the source and then reads the voice's state from the
 * fake. Voices have no length of their own there; a test ends one by clearing its playing flag.
 */
#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/Engine.h"

namespace {

using Platform::AudioSource;
using Platform::ClipId;
using Platform::Engine;
using Platform::VoiceId;

// Voices play until stopped or until the test ends them.
class FakeSound final : public Platform::SoundDevice {
public:
    struct Voice {
        ClipId clip;
        bool loop;
        bool playing = true;
        bool muted = false;
        float volume = 1;
    };
    // Stopped voices stay in the map, so its size counts every Play so far, while PlayingCount
    // counts those still going.
    std::map<VoiceId, Voice> voices;
    int loads = 0;

    ClipId LoadClip(const std::string&) override { return ++loads; }
    double ClipLength(ClipId) const override { return 1; }
    VoiceId Play(ClipId clip, bool loop, float volume) override {
        // Ids start at 1 and are not reused, so a test can name a voice by its place in the order
        // of playing. The values fill Voice by position, so they must follow the order of its
        // fields.
        voices[++next_] = {clip, loop, true, false, volume};
        return next_;
    }
    // at throws for an id that was never handed out, so a source that stops or changes an unknown
    // voice fails the test. Playing answers false for such an id instead.
    void Stop(VoiceId v) override { voices.at(v).playing = false; }
    bool Playing(VoiceId v) const override { return voices.count(v) && voices.at(v).playing; }
    void SetMuted(VoiceId v, bool muted) override { voices.at(v).muted = muted; }
    void SetVolume(VoiceId v, float volume) override { voices.at(v).volume = volume; }
    int PlayingCount() const {
        int n = 0;
        for (const auto& [id, v] : voices) n += v.playing;
        return n;
    }

private:
    VoiceId next_ = 0;
};

TEST(AudioSource, MutingKeepsTheVoiceAndOneShotsOverlap) {
    FakeSound sound;
    // The engine holds a pointer to the device, so sound is declared first and destroyed last.
    Engine engine({}, nullptr, &sound);
    AudioSource& source = engine.CreateObject("music").AddComponent<AudioSource>();
    source.clip = 7;
    source.loop = true;
    // Muted before any voice exists: the state has to be kept in the source and passed on to the
    // voice that Play starts.
    source.SetMuted(true);
    source.Play();
    ASSERT_EQ(sound.voices.size(), 1u);
    const auto& track = sound.voices.at(1);
    EXPECT_TRUE(track.loop);
    EXPECT_TRUE(track.muted);  // plays on while muted
    source.SetMuted(false);
    EXPECT_TRUE(sound.Playing(1));  // the same voice, from where it got to
    EXPECT_FALSE(track.muted);

    source.PlayOneShot(3);
    source.PlayOneShot(3);
    // The looping track and two voices of the same clip: a one-shot replaces neither the track nor
    // an earlier one-shot.
    EXPECT_EQ(sound.PlayingCount(), 3);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_EQ(sound.PlayingCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, PlayRestartsTheMainVoiceAndDeactivationStopsEverything) {
    FakeSound sound;
    Engine engine({}, nullptr, &sound);
    Platform::Object& object = engine.CreateObject("sound");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = 1;
    source.Play();
    source.Play();
    // Two voices were started, but the second Play stopped the first, so they do not overlap as
    // one-shots do.
    EXPECT_EQ(sound.voices.size(), 2u);
    EXPECT_EQ(sound.PlayingCount(), 1);
    source.SetMuted(true);
    source.PlayOneShot(2);
    EXPECT_TRUE(sound.voices.at(3).muted);  // a one-shot of a muted source is muted too
    sound.voices.at(2).playing = false;     // the track ended by itself
    EXPECT_TRUE(source.IsPlaying());        // the one-shot still plays
    // The one-shot is the only voice left, so this shows that deactivation reaches more than the
    // main voice.
    object.SetActive(false);
    EXPECT_EQ(sound.PlayingCount(), 0);
    source.Play();  // an inactive source plays nothing
    EXPECT_EQ(sound.PlayingCount(), 0);
}

// A volume change reaches the voices already playing, and the ones played after it, muted or not.
TEST(AudioSource, AVolumeChangeReachesPlayingAndLaterVoices) {
    FakeSound sound;
    Engine engine({}, nullptr, &sound);
    AudioSource& source = engine.CreateObject("sound").AddComponent<AudioSource>();
    source.clip = 1;
    source.loop = true;
    // The field is set directly while nothing plays, and Play picks it up. Once voices are
    // playing, SetVolume is what carries a change to them.
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(2);
    source.SetMuted(true);
    source.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(sound.voices.at(1).volume, 0.4f);
    EXPECT_FLOAT_EQ(sound.voices.at(2).volume, 0.4f);
    EXPECT_TRUE(sound.voices.at(1).muted) << "a volume never unmutes";
    source.PlayOneShot(3);
    EXPECT_FLOAT_EQ(sound.voices.at(3).volume, 0.4f);
    source.Stop();
    source.SetVolume(0);  // with nothing playing, only the next voices change
    source.Play();
    // Voices 1 to 3 were used above, so the new track is voice 4.
    EXPECT_FLOAT_EQ(sound.voices.at(4).volume, 0);
}

TEST(AudioSource, TheSilentDeviceOfHeadlessRunsAcceptsEverything) {
    // Without a device the engine still has one to give out through GetSound, so callers need no
    // null check.
    Engine engine({}, nullptr, nullptr);
    AudioSource& source = engine.CreateObject("music").AddComponent<AudioSource>();
    source.clip = engine.GetSound().LoadClip("a.wav");
    source.Play();
    source.PlayOneShot(source.clip);
    source.SetMuted(true);
    // The silent device reports no voice as playing, even straight after Play, so code that waits
    // for a sound to end does not hang in a headless run.
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
}

}  // namespace
