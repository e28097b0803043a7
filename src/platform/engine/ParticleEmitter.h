#pragma once
// A burst of particles: Play() throws `count` particles out of the emitter's world position in
// random directions at a speed in [speedMin, speedMax]; each lives `lifetime` game seconds while
// its size and alpha go from their start to their end values. Particles move in world space, so
// moving the emitter afterwards does not drag them. A looping emitter bursts again every
// lifetime until stopped.
//
// "Stopped" means emission is over and no particle lives: false from the moment Play() is
// called, true again once game time has carried every particle to its end (or after Stop() and
// Clear()). Deactivating the object clears its particles.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Math.h"

namespace Platform {

class Particles;

class ParticleEmitter : public ComponentOf<ParticleEmitter>, public Drawable {
public:
    int count = 20;
    float lifetime = 1;
    float speedMin = 1, speedMax = 3;
    float sizeStart = 0.2f, sizeEnd = 0;  // world units, before the object's scale
    float alphaStart = 1, alphaEnd = 0;
    Color startColor;
    bool loop = false;

    ParticleEmitter() = default;
    // Settings only: a copy starts stopped with no particles.
    ParticleEmitter(const ParticleEmitter& other);
    ~ParticleEmitter() override;

    // Starts a burst (ignored while the object is inactive).
    void Play();
    // Ends emission; living particles run out their lives.
    void Stop();
    // Removes living particles at once.
    void Clear();
    bool IsStopped() const { return !emitting_ && particles_.empty(); }
    bool IsPlaying() const { return !IsStopped(); }
    std::size_t LiveParticles() const { return particles_.size(); }

    void Draw(DrawList& list) const override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class Particles;
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
    };
    void Burst();
    // Ages and moves the particles by dt game seconds; false once stopped.
    bool Advance(float dt);
    void Leave();

    std::vector<Particle> particles_;
    float sinceBurst_ = 0;
    bool emitting_ = false;
    bool registered_ = false;
};

}  // namespace Platform
