#pragma once
// The background music: one track picked at random when the object is created. The first
// instance lives for the whole run; a later copy removes itself.
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class AudioSource;
}

namespace Trelvik::Pindrift {

class Music : public Platform::ComponentOf<Music> {
public:
    static inline Platform::SessionValue<Music*> instance;
    Platform::AudioSource* audioSource = nullptr;
    std::vector<Platform::ClipId> BGM;
    bool IsMuted = false;
    float fullVolume = 1;  // the source's volume as the scene set it

    void OnCreate() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::CopyMap& map) override { map.Remap(audioSource); }

    void Mute();
    void UnMute();
    // The share (0 to 1) of the source's volume as the scene set it that plays.
    void SetVolumeShare(float share);
    void ReSetBGM();
};

}  // namespace Trelvik::Pindrift
