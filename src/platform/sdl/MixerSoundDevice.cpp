/*
 * Mixes sound clips and one music track into the buffers that SDL's audio thread asks for. Loading
 * gives a clip id, and Play turns that into a voice on a channel, or on the music track if the
 * clip has a musicPath. On the audio thread Fill calls Mix, which sums the playing channels and
 * then adds what StreamMusic reads from the file. While the device runs, the calling side takes
 * Locked around changes to channels_ and music_; the voice tables are not used by the audio thread
 * and need no lock.
 */
#include "platform/sdl/MixerSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"

namespace Platform::Sdl {
namespace {

// FreeChannel doubles the count when all are busy: 16, 32, 64, then 128 and no further.
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 128;
constexpr int kFullVolume = 128;

// Volumes become whole steps out of 128 so that mixing stays in integers: 0.5 gives 64, and 1.7 is
// clamped to 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume)); }

// Holds the device's lock for a scope: the audio thread reads the channels and the music track.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// Where a PCM WAV's samples are and what they are, read from its chunks.
struct WavLayout {
    // 0 stands for a format not recognised; ReadLayout refuses the file then.
    SDL_AudioFormat format = 0;
    int channels = 0, rate = 0, frameBytes = 0;
    Sint64 dataStart = 0, dataBytes = 0;
};

// Reads a little-endian number from its highest byte down, whatever the machine's byte order: the
// bytes 44 AC (hex) give AC44, which is 44100.
std::uint32_t Le(const Uint8* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks until it meets the sample data, skipping those it does not know. On false, why
// holds the reason; on true, the format fields are all above zero, so callers may divide by
// frameBytes and rate.
bool ReadLayout(SDL_RWops* file, WavLayout& layout, std::string& why) {
    Uint8 head[12];
    if (SDL_RWread(file, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (;;) {
        Uint8 chunk[8];
        if (SDL_RWread(file, chunk, 1, 8) != 8) {
            why = "no sound data";
            return false;
        }
        const Sint64 size = Le(chunk + 4, 4);
        const Sint64 body = SDL_RWtell(file);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            Uint8 fmt[16];
            if (SDL_RWread(file, fmt, 1, 16) != 16) break;
            const std::uint32_t tag = Le(fmt, 2), bits = Le(fmt + 14, 2);
            layout.channels = static_cast<int>(Le(fmt + 2, 2));
            layout.rate = static_cast<int>(Le(fmt + 4, 4));
            layout.frameBytes = static_cast<int>(Le(fmt + 12, 2));
            if (tag == 1 && bits == 8) layout.format = AUDIO_U8;
            else if (tag == 1 && bits == 16) layout.format = AUDIO_S16LSB;
            else if (tag == 1 && bits == 32) layout.format = AUDIO_S32LSB;
            else if (tag == 3 && bits == 32) layout.format = AUDIO_F32LSB;
            haveFormat = layout.format != 0 && layout.channels > 0 && layout.rate > 0 && layout.frameBytes > 0;
            if (!haveFormat) {
                why = "not 8, 16 or 32-bit PCM or 32-bit float";
                return false;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format has to come first, because the data length below is rounded with
            // frameBytes.
            if (!haveFormat) break;
            const Sint64 held = SDL_RWsize(file) - body;
            layout.dataStart = body;
            // The chunk's stated size may exceed what the file holds, so the smaller counts, cut
            // to whole frames: 1003 bytes at 4 per frame become 1000.
            layout.dataBytes = std::min(size, std::max<Sint64>(held, 0)) / layout.frameBytes * layout.frameBytes;
            return true;
        }
        // Counted from body, not from the current position, so whatever a longer fmt chunk has
        // after its first 16 bytes is skipped too. A size of 5 moves on by 6.
        if (SDL_RWseek(file, body + size + (size & 1), RW_SEEK_SET) < 0) break;  // chunks are padded to even sizes
    }
    why = "no format before its sound data";
    return false;
}

}  // namespace

std::unique_ptr<MixerSoundDevice> MixerSoundDevice::Open(std::string* error) {
    std::unique_ptr<MixerSoundDevice> device(new MixerSoundDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    device->audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &MixerSoundDevice::Fill;
    // The callback gets the object's address, so the object is made on the heap before the device
    // and stays there when the unique_ptr is handed on.
    want.userdata = device.get();
    // SDL converts to whatever the hardware wants: the mixer always works in this one format.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &device->spec_, 0);
    if (device->device_ == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        // SDL's audio stays up: quitting it waits for the thread that watches for devices, up to
        // a tenth of a second of start-up, and the process ends that thread anyway.
        device->audioStarted_ = false;
        return nullptr;
    }
    // Room for one callback, in samples rather than frames: 1024 frames of 2 channels make 2048.
    const std::size_t samples = static_cast<std::size_t>(device->spec_.samples) * device->spec_.channels;
    device->mix_.resize(samples);
    device->musicBuffer_.resize(samples);
    device->channels_.resize(kFirstChannels);
    device->channelVoice_.assign(kFirstChannels, 0);
    // SDL opens devices paused, so the callback first runs after this line, when the buffers and
    // channels above have their sizes.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

MixerSoundDevice::~MixerSoundDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // the audio thread is done after this
    // Needs no lock, as the closed device makes no more callbacks.
    CloseMusic();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId MixerSoundDevice::LoadClip(const std::string& path) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &bytes)) {
        Log::Line("Sound: cannot load " + path + " (" + SDL_GetError() + ")");
        return 0;
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq, spec_.format, spec_.channels,
                          spec_.freq) < 0) {
        Log::Line("Sound: cannot convert " + path + " (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return 0;
    }
    // SDL converts in place, so the buffer must hold the largest size the data reaches on the way,
    // which is len_mult times the source length.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        Log::Line("Sound: cannot convert " + path + " (" + SDL_GetError() + ")");
        return 0;
    }
    const int converted = convert.needed ? convert.len_cvt : static_cast<int>(bytes);
    Clip clip;
    clip.samples.resize(static_cast<std::size_t>(converted) / sizeof(std::int16_t));
    std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(std::int16_t));
    // Samples to seconds: 88200 samples, 2 channels and 44100 frames a second make 1 second.
    clip.length = static_cast<double>(clip.samples.size()) / spec_.channels / spec_.freq;
    clips_.push_back(std::move(clip));
    // The count after adding is the id, so the first clip is 1 and 0 is left to mean failure.
    return static_cast<ClipId>(clips_.size());
}

// Reads only the header, to check the format and work out the length. The file is closed again,
// and OpenMusic reopens it for each play.
ClipId MixerSoundDevice::LoadMusic(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Line("Sound: cannot load " + path + " (" + SDL_GetError() + ")");
        return 0;
    }
    WavLayout layout;
    std::string why;
    const bool ok = ReadLayout(file, layout, why);
    SDL_RWclose(file);
    if (!ok) {
        Log::Line("Sound: cannot load " + path + " (" + why + ")");
        return 0;
    }
    Clip clip;
    clip.musicPath = path;
    // Uses the file's own rate and frame size, since nothing is converted yet: 176400 bytes at 4
    // per frame and 44100 frames a second last 1 second.
    clip.length = static_cast<double>(layout.dataBytes / layout.frameBytes) / layout.rate;
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size());
}

double MixerSoundDevice::ClipLength(ClipId clip) const {
    return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[static_cast<std::size_t>(clip - 1)].length : 0;
}

// Prepares the new file and stream completely before touching music_, so the slow work happens
// outside the lock. On success music_ owns both; on failure they are freed here and the old track
// is left for the caller to close.
bool MixerSoundDevice::OpenMusic(const Clip& clip, bool loop, int volume) {
    SDL_RWops* file = SDL_RWFromFile(clip.musicPath.c_str(), "rb");
    WavLayout layout;
    std::string why = file ? "" : SDL_GetError();
    if (file && ReadLayout(file, layout, why)) {
        SDL_AudioStream* stream = SDL_NewAudioStream(layout.format, static_cast<Uint8>(layout.channels), layout.rate,
                                                     spec_.format, spec_.channels, spec_.freq);
        if (stream && SDL_RWseek(file, layout.dataStart, RW_SEEK_SET) >= 0) {
            // Closing the old track and putting in the new one under a single lock keeps the audio
            // thread from using a freed stream.
            Locked lock(device_);
            CloseMusic();
            music_ = {file, stream, layout.dataStart, layout.dataBytes, 0, layout.frameBytes, loop, volume, true};
            return true;
        }
        why = SDL_GetError();
        if (stream) SDL_FreeAudioStream(stream);
    }
    if (file) SDL_RWclose(file);
    Log::Line("Sound: cannot play music " + clip.musicPath + " (" + why + ")");
    return false;
}

void MixerSoundDevice::CloseMusic() {
    if (music_.stream) SDL_FreeAudioStream(music_.stream);
    if (music_.file) SDL_RWclose(music_.file);
    music_ = {};
}

// The caller must hold the device lock, because growing moves channels_ in memory. Returns the
// first idle channel or, after growing, the first new one: with 16 busy the count becomes 32 and
// the result is 16. At 128 busy it returns -1.
int MixerSoundDevice::FreeChannel() {
    const int count = static_cast<int>(channels_.size());
    for (int c = 0; c < count; ++c)
        if (!channels_[static_cast<std::size_t>(c)].playing) return c;
    if (count >= kMostChannels) return -1;
    channels_.resize(static_cast<std::size_t>(std::min(count * 2, kMostChannels)));
    channelVoice_.resize(channels_.size(), 0);
    return count;
}

// Returns 0 for an unknown clip, for music that cannot be opened and when no channel is free.
// Music replaces the track that played; other clips overlap.
VoiceId MixerSoundDevice::Play(ClipId clipId, bool loop, float volume) {
    if (clipId < 1 || clipId > static_cast<ClipId>(clips_.size())) return 0;
    const Clip& clip = clips_[static_cast<std::size_t>(clipId - 1)];
    const int level = MixerVolume(volume);
    // Ids only go up, so an old id held by a caller is not mistaken for a newer voice on the same
    // channel.
    const VoiceId voice = ++lastVoice_;
    if (!clip.musicPath.empty()) {
        voices_.erase(musicVoice_);
        musicVoice_ = 0;
        if (!OpenMusic(clip, loop, level)) {
            Locked lock(device_);
            CloseMusic();  // starting music stops what played, even when the new cannot play
            return 0;
        }
        musicVoice_ = voice;
        voices_[voice] = {-1, level, false};
        return voice;
    }
    Locked lock(device_);
    const int channel = FreeChannel();
    if (channel < 0) return 0;  // every channel busy: a one-shot more is not missed
    // An empty clip starts as not playing, because Mix reads a sample before it checks for the
    // end.
    channels_[static_cast<std::size_t>(channel)] = {&clip.samples, 0, loop, level, !clip.samples.empty()};
    // The channel's earlier voice ends here. A channel not used before holds 0, which is no
    // voice's id, so nothing is erased.
    voices_.erase(channelVoice_[static_cast<std::size_t>(channel)]);
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    voices_[voice] = {channel, level, false};
    return voice;
}

// Tells whether the voice still owns its channel or the music track. The calls that take a voice
// check this first, which makes stale ids and 0 harmless and lets them use voices_.at.
bool MixerSoundDevice::Current(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.channel < 0 ? musicVoice_ == voice
                                  : channelVoice_[static_cast<std::size_t>(it->second.channel)] == voice;
}

// Only the sound stops: the voice keeps its entry until its place is taken, and Playing answers
// false from the cleared playing flag.
void MixerSoundDevice::Stop(VoiceId voice) {
    if (!Current(voice)) return;
    const int channel = voices_.at(voice).channel;
    Locked lock(device_);
    if (channel < 0) {
        CloseMusic();
    } else {
        channels_[static_cast<std::size_t>(channel)].playing = false;
    }
}

bool MixerSoundDevice::Playing(VoiceId voice) const {
    if (!Current(voice)) return false;
    const int channel = voices_.at(voice).channel;
    // The audio thread clears playing when a sound ends, so even reading the flag takes the lock.
    Locked lock(device_);
    return channel < 0 ? music_.playing : channels_[static_cast<std::size_t>(channel)].playing;
}

void MixerSoundDevice::SetMuted(VoiceId voice, bool muted) {
    if (!Current(voice)) return;
    voices_.at(voice).muted = muted;
    ApplyVolume(voice);
}

void MixerSoundDevice::SetVolume(VoiceId voice, float volume) {
    if (!Current(voice)) return;
    voices_.at(voice).volume = MixerVolume(volume);
    ApplyVolume(voice);
}

// A muted voice keeps its volume for when it is heard again.
void MixerSoundDevice::ApplyVolume(VoiceId voice) {
    const Voice& v = voices_.at(voice);
    const int level = v.muted ? 0 : v.volume;
    Locked lock(device_);
    if (v.channel < 0) {
        music_.volume = level;
    } else {
        channels_[static_cast<std::size_t>(v.channel)].volume = level;
    }
}

// ---- The audio thread ----------------------------------------------------------------------

void MixerSoundDevice::Fill(void* self, Uint8* out, int bytes) {
    // SDL holds the device lock during the callback, so nothing below takes it. The byte count
    // becomes frames: 4096 bytes of 16-bit stereo are 1024.
    auto* device = static_cast<MixerSoundDevice*>(self);
    device->Mix(reinterpret_cast<std::int16_t*>(out), bytes / static_cast<int>(sizeof(std::int16_t)) / device->spec_.channels);
}

void MixerSoundDevice::Mix(std::int16_t* out, int frames) {
    // Limited to the room set aside in Open, so the audio thread does not allocate; anything asked
    // for beyond it is filled with silence at the end.
    const std::size_t samples = std::min(static_cast<std::size_t>(frames) * spec_.channels, mix_.size());
    std::fill_n(mix_.begin(), samples, 0);
    for (Channel& c : channels_) {
        if (!c.playing) continue;
        const std::vector<std::int16_t>& clip = *c.samples;
        for (std::size_t i = 0; i < samples && c.playing; ++i) {
            // Sums are kept in 32 bits, so loud sounds together do not wrap. A sample of 1000 at
            // volume 64 adds 500.
            mix_[i] += clip[c.position] * c.volume / kFullVolume;
            // A looping clip goes on from its first sample within the same buffer, without a gap;
            // a one-shot leaves the loop here and frees its channel.
            if (++c.position == clip.size()) {
                c.position = 0;
                c.playing = c.loop;
            }
        }
    }
    if (music_.playing && StreamMusic(musicBuffer_.data(), static_cast<int>(samples / spec_.channels)))
        for (std::size_t i = 0; i < samples; ++i) mix_[i] += musicBuffer_[i] * music_.volume / kFullVolume;
    // Only the finished sum is clamped: 30000 plus 10000 comes out as 32767 instead of wrapping to
    // a negative value.
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(mix_[i], -32768, 32767));
    std::fill(out + samples, out + static_cast<std::size_t>(frames) * spec_.channels, 0);
}

// The next frames of music, read from the file as needed; false when none came.
bool MixerSoundDevice::StreamMusic(std::int16_t* out, int frames) {
    const int want = frames * spec_.channels * static_cast<int>(sizeof(std::int16_t));
    Uint8 chunk[4096];
    // Feeds the stream until it can give a whole buffer, since the file's rate and format may
    // yield more or fewer bytes than were put in.
    while (SDL_AudioStreamAvailable(music_.stream) < want) {
        if (music_.read >= music_.dataBytes) {
            if (!music_.loop) {
                // The converter holds back some input for resampling; flushing releases it, so the
                // end of the track is heard.
                SDL_AudioStreamFlush(music_.stream);
                break;
            }
            SDL_RWseek(music_.file, music_.dataStart, RW_SEEK_SET);
            music_.read = 0;
        }
        const Sint64 left = music_.dataBytes - music_.read;
        // Reads whole frames only, as the stream takes no partial ones: with 6 bytes per frame,
        // 4092 of the 4096 are used.
        const std::size_t size = static_cast<std::size_t>(std::min<Sint64>(left, sizeof chunk)) /
                                 static_cast<std::size_t>(music_.frameBytes) * static_cast<std::size_t>(music_.frameBytes);
        const std::size_t got = size ? SDL_RWread(music_.file, chunk, 1, size) : 0;
        if (got == 0) {
            music_.read = music_.dataBytes;  // a file cut short ends here
            // A track played once goes round again to reach the flush above. A looping one gives
            // up for this call and starts over at the next, so a file that yields nothing cannot
            // hold the audio thread in this loop.
            if (!music_.loop) continue;
            break;
        }
        music_.read += static_cast<Sint64>(got);
        SDL_AudioStreamPut(music_.stream, chunk, static_cast<int>(got));
    }
    const int got = SDL_AudioStreamGet(music_.stream, out, want);
    if (got < want) {
        // SDL_AudioStreamGet returns -1 on failure, hence the max: the buffer is then silenced
        // from its start, otherwise from where the data ended.
        std::memset(reinterpret_cast<Uint8*>(out) + std::max(got, 0), 0, static_cast<std::size_t>(want - std::max(got, 0)));
        if (!music_.loop) music_.playing = false;
    }
    return got > 0;
}


}  // namespace Platform::Sdl
