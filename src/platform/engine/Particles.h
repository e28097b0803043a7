#pragma once
// Particle bursts, simulated in the frame's particle phase with game time.

namespace Platform {

class Engine;

class Particles {
public:
    explicit Particles(Engine& engine) : engine_(engine) {}
    void Update(float dt);

private:
    Engine& engine_;
};

}  // namespace Platform
