#include "platform/engine/Particles.h"

#include <algorithm>

#include "platform/engine/ParticleEmitter.h"

namespace Platform {

Particles::Particles(Engine& /*engine*/) { playing_.reserve(32); }

void Particles::Add(ParticleEmitter& emitter) { playing_.push_back(&emitter); }

void Particles::Remove(ParticleEmitter& emitter) { std::erase(playing_, &emitter); }

void Particles::Update(float dt) {
    if (dt <= 0) return;
    // Emitters that finish leave the list; walking by index keeps the rest in order.
    for (std::size_t i = 0; i < playing_.size();) {
        ParticleEmitter& e = *playing_[i];
        if (e.Advance(dt)) {
            ++i;
        } else {
            e.registered_ = false;
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Platform
