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
    Platform::ClipId shot = 0;
    Platform::ClipId pass = 0;
    Platform::ClipId fail = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(audioSource); }

    void Mute();
    void UnMute();
    void PlayLaunchSound();
    void PlayShootSound();
    void PlayPassSound();
    void PlayFailSound();
};

}  // namespace Trelvik::Pindrift
