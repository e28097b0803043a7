#pragma once
// The sound effects: launch, shot, pass and fail, as one-shots that may overlap. The first instance
// lives for the whole run; a later copy removes itself.
#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class AudioSource;
}

namespace Trelvik::Pindrift {

class Sound : public Platform::ComponentOf<Sound> {
public:
    static inline Platform::SessionValue<Sound*> instance;
    Platform::AudioSource* audioSource = nullptr;
    bool IsMuted = false;
    Platform::ClipId launch = 0;  // a quiet tick as a dot leaves the column
    float fullVolume = 1;  // the source's volume as the scene set it
    Platform::ClipId shot = 0;
    Platform::ClipId pass = 0;
    Platform::ClipId fail = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(audioSource); }

    void Mute();
    void UnMute();
    void PlayLaunchSound();
    // The share (0 to 1) of the source's volume as the scene set it that plays.
    void SetVolumeShare(float share);
    void PlayShootSound();
    void PlayPassSound();
    void PlayFailSound();
};

}  // namespace Trelvik::Pindrift
