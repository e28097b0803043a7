/*
 * Plays the effects through one shared source, whose mute state and volume are set here. OnCreate
 * applies the stored settings, where a missing SOUND value counts as on; without a source the play
 * calls do nothing.
 */
#include "flow/Sound.h"

#include "core/Singleton.h"
#include "flow/AccessSettings.h"
#include "flow/Constant.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {


void Sound::OnCreate() {
    // A later copy stops here, before it reads settings or touches its source.
    if (!KeepFirst(instance, *this)) return;
    IsMuted = Platform::Preferences::Current().GetInt(Constant::SOUND, 1) == 0;
    if (IsMuted)
        Mute();
    else
        UnMute();
    // Taken before the share is applied, so that SetVolumeShare scales the scene's volume and not
    // an already scaled one.
    if (audioSource) fullVolume = audioSource->volume;
    SetVolumeShare(AccessSettings::Share(AccessSettings::EffectsVolume()));
}

void Sound::OnDestroy() { ForgetFirst(instance, *this); }

void Sound::Mute() {
    if (audioSource) audioSource->SetMuted(true);
}

void Sound::UnMute() {
    if (audioSource) audioSource->SetMuted(false);
}

void Sound::PlayLaunchSound() {
    if (audioSource) audioSource->PlayOneShot(launch);
}

void Sound::SetVolumeShare(float share) {
    if (audioSource) audioSource->SetVolume(fullVolume * share);
}

void Sound::PlayShootSound() {
    if (audioSource) audioSource->PlayOneShot(shot);
}

void Sound::PlayPassSound() {
    if (audioSource) audioSource->PlayOneShot(pass);
}

void Sound::PlayFailSound() {
    if (audioSource) audioSource->PlayOneShot(fail);
}

}  // namespace Trelvik::Pindrift
