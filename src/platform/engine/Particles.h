#pragma once
// Particle bursts, simulated in the frame's particle phase with game time (nothing moves while
// the time scale is 0). Only emitters that are playing are visited.
#include <vector>

namespace Platform {

class Engine;
class ParticleEmitter;

class Particles {
public:
    explicit Particles(Engine& engine);
    void Update(float dt);
    std::size_t Playing() const { return playing_.size(); }

private:
    friend class ParticleEmitter;
    void Add(ParticleEmitter& emitter);
    void Remove(ParticleEmitter& emitter);

    std::vector<ParticleEmitter*> playing_;
};

}  // namespace Platform
