#include "platform/sdl/MixerSoundDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform::Sdl {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 128;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerSoundDevice> MixerSoundDevice::Open(std::string* error) {
    std::unique_ptr<MixerSoundDevice> device(new MixerSoundDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    device->audioStarted_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Line(std::string("Sound: no Ogg support (") + Mix_GetError() + ")");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("no audio device: ") + Mix_GetError();
        // SDL's audio stays up: quitting it waits for the thread that watches for devices, up to
        // a tenth of a second of start-up, and the process ends that thread anyway.
        device->audioStarted_ = false;
        return nullptr;
    }
    device->mixerOpen_ = true;
    device->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return device;
}

MixerSoundDevice::~MixerSoundDevice() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Clip& clip : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
    }
    if (mixerOpen_) Mix_CloseAudio();
    Mix_Quit();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId MixerSoundDevice::LoadClip(const std::string& path) {
    // The file is closed here: SDL_mixer 2.6 leaks a stream it was handed when the format is
    // unknown.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        Log::Line("Sound: cannot load " + path + " (" + Mix_GetError() + ")");
        return 0;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const double length = frameBytes > 0 && frequency > 0 ? static_cast<double>(chunk->alen) / frameBytes / frequency : 0;
    clips_.push_back({chunk, nullptr, length});
    return static_cast<ClipId>(clips_.size());
}

ClipId MixerSoundDevice::LoadMusic(const std::string& path) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        Log::Line("Sound: cannot load " + path + " (" + Mix_GetError() + ")");
        return 0;
    }
    clips_.push_back({nullptr, music, std::max(0.0, Mix_MusicDuration(music))});
    return static_cast<ClipId>(clips_.size());
}

double MixerSoundDevice::ClipLength(ClipId clip) const {
    return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[static_cast<std::size_t>(clip - 1)].length : 0;
}

int MixerSoundDevice::FreeChannel() {
    const int count = static_cast<int>(channelVoice_.size());
    for (int c = 0; c < count; ++c) {
        if (!Mix_Playing(c)) return c;
    }
    if (count >= kMostChannels) return -1;
    channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
    return static_cast<int>(channelVoice_.size()) > count ? count : -1;
}

VoiceId MixerSoundDevice::Play(ClipId clipId, bool loop, float volume) {
    if (clipId < 1 || clipId > static_cast<ClipId>(clips_.size())) return 0;
    const Clip& clip = clips_[static_cast<std::size_t>(clipId - 1)];
    const VoiceId voice = ++lastVoice_;
    if (clip.music) {
        voices_.erase(musicVoice_);
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(clip.music, loop ? -1 : 0) != 0) {
            Log::Line(std::string("Sound: cannot play music (") + Mix_GetError() + ")");
            musicVoice_ = 0;
            return 0;
        }
        musicVoice_ = voice;
        voices_[voice] = {-1, volume, false};
        return voice;
    }
    const int channel = FreeChannel();
    if (channel < 0) return 0;  // every channel busy: a one-shot more is not missed
    // The volume is set before the channel starts, so no sample plays too loud.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0) {
        Log::Line(std::string("Sound: cannot play (") + Mix_GetError() + ")");
        return 0;
    }
    voices_.erase(channelVoice_[static_cast<std::size_t>(channel)]);
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    voices_[voice] = {channel, volume, false};
    return voice;
}

bool MixerSoundDevice::Current(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.channel < 0 ? musicVoice_ == voice
                                  : channelVoice_[static_cast<std::size_t>(it->second.channel)] == voice;
}

void MixerSoundDevice::Stop(VoiceId voice) {
    if (!Current(voice)) return;
    const int channel = voices_.at(voice).channel;
    if (channel < 0) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(channel);
    }
}

bool MixerSoundDevice::Playing(VoiceId voice) const {
    if (!Current(voice)) return false;
    const int channel = voices_.at(voice).channel;
    return channel < 0 ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

void MixerSoundDevice::ApplyVolume(VoiceId voice) const {
    const Voice& v = voices_.at(voice);
    const int volume = v.muted ? 0 : MixerVolume(v.volume);
    if (v.channel < 0) {
        Mix_VolumeMusic(volume);
    } else {
        Mix_Volume(v.channel, volume);
    }
}

void MixerSoundDevice::SetMuted(VoiceId voice, bool muted) {
    if (!Current(voice)) return;
    voices_.at(voice).muted = muted;
    ApplyVolume(voice);
}

}  // namespace Platform::Sdl
