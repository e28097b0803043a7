/*
 * Gathers the emitters under its object at the first run, then polls them every frame and hands
 * the object to Recover once they have stopped.
 */
#include "core/ParticleAutoDestruction.h"

#include <algorithm>

#include "core/Recover.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEmitter.h"

namespace Trelvik::Pindrift {

void ParticleAutoDestruction::OnFirstRun() {
    particleSystems.clear();
    GetObject().GetComponentsInChildren(particleSystems, false);
}

void ParticleAutoDestruction::OnFrame() {
    // An empty list also counts as stopped, so an object without emitters goes to Recover too.
    const bool allStopped = std::all_of(particleSystems.begin(), particleSystems.end(),
                                        [](const Platform::ParticleEmitter* p) { return p->IsStopped(); });
    if (allStopped && Recover::Instance) Recover::Instance->SetInPool(GetObject());
}

}  // namespace Trelvik::Pindrift
