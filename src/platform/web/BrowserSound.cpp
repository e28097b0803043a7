// Web Audio behind the engine's sound device. Clips are read from the page's preloaded files and
// handed to the browser to decode; a voice started before its clip is decoded starts once it is.
// The page suspends its audio while hidden.
#include <fstream>
#include <iterator>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/SilentSound.h"
#include "platform/web/BrowserGlue.h"
#include "platform/web/WavLength.h"
#include "platform/web/WebBackends.h"

namespace Platform::Web {

namespace {

class BrowserSound final : public SoundDevice {
public:
    ClipId LoadClip(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty()) {
            Log::Line("Sound: cannot read " + path);
            return 0;
        }
        const ClipId clip = pd_audio_load(bytes.data(), static_cast<int>(bytes.size()));
        if (clip != 0) lengths_[clip] = WavLength(bytes);
        return clip;
    }
    double ClipLength(ClipId clip) const override {
        const auto it = lengths_.find(clip);
        return it == lengths_.end() ? 0 : it->second;
    }
    VoiceId Play(ClipId clip, bool loop, float volume) override { return pd_audio_play(clip, loop ? 1 : 0, volume); }
    void Stop(VoiceId voice) override { pd_audio_stop(voice); }
    bool Playing(VoiceId voice) const override { return pd_audio_playing(voice) != 0; }
    void SetMuted(VoiceId voice, bool muted) override { pd_audio_mute(voice, muted ? 1 : 0); }

private:
    std::map<ClipId, double> lengths_;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenSoundDevice() {
    if (pd_audio_open() != 0) return std::make_unique<BrowserSound>();
    Log::Line("Sound: this browser has no Web Audio; the game runs silent");
    return std::make_unique<SilentSound>();
}

}  // namespace Platform::Web
