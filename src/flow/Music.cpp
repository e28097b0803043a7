/*
 * Starts the background music and controls its source. OnCreate applies the stored mute setting,
 * where a missing value counts as on, then the volume, and then starts a track; a missing source
 * turns each step into a no-op.
 */
#include "flow/Music.h"

#include "core/Singleton.h"
#include "flow/AccessSettings.h"
#include "flow/Constant.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {


void Music::OnCreate() {
    if (!KeepFirst(instance, *this)) return;
    IsMuted = Platform::Preferences::Current().GetInt(Constant::MUSIC, 1) == 0;
    if (IsMuted)
        Mute();
    else
        UnMute();
    // Must be read before SetVolumeShare changes the source. Shares are taken from this value and
    // so do not compound: at 0.8, a share of 0.5 gives 0.4 each time.
    if (audioSource) fullVolume = audioSource->volume;
    SetVolumeShare(AccessSettings::Share(AccessSettings::MusicVolume()));
    ReSetBGM();
}

void Music::OnDestroy() { ForgetFirst(instance, *this); }

void Music::Mute() {
    if (audioSource) audioSource->SetMuted(true);
}

void Music::UnMute() {
    if (audioSource) audioSource->SetMuted(false);
}

void Music::SetVolumeShare(float share) {
    if (audioSource) audioSource->SetVolume(fullVolume * share);
}

void Music::ReSetBGM() {
    if (!audioSource || BGM.empty()) return;
    audioSource->Stop();
    audioSource->clip = BGM[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(BGM.size())))];
    audioSource->Play();  // plays even while muted, so unmuting resumes mid-track
}

}  // namespace Trelvik::Pindrift
