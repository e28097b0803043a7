#pragma once
// Sends a burst back to its pool once all its emitters have stopped.
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class ParticleEmitter;
}

namespace Trelvik::Pindrift {

class ParticleAutoDestruction : public Platform::ComponentOf<ParticleAutoDestruction> {
public:
    std::vector<Platform::ParticleEmitter*> particleSystems;

    void OnFirstRun() override;
    void OnFrame() override;
    void RemapReferences(const Platform::CopyMap& map) override {
        for (auto*& p : particleSystems) map.Remap(p);
    }
};

}  // namespace Trelvik::Pindrift
