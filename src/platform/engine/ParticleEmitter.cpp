/*
 * Throws circles out in bursts, ages and moves them in world space, and turns each into a draw
 * item whose size and alpha follow its age. Play() fills particles_ and sets emitting_; Advance()
 * works both down and returns false once neither is left. registered_ keeps a replay from adding
 * the emitter to the engine's particles twice.
 */
#include "platform/engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"

namespace Platform {

// registered_ must stay out of this list: a copy that started with it true would skip its own Add
// in Play().
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : ComponentOf<ParticleEmitter>(other),
      Drawable(other),
      count(other.count),
      lifetime(other.lifetime),
      speedMin(other.speedMin),
      speedMax(other.speedMax),
      sizeStart(other.sizeStart),
      sizeEnd(other.sizeEnd),
      alphaStart(other.alphaStart),
      alphaEnd(other.alphaEnd),
      startColor(other.startColor),
      loop(other.loop) {}

ParticleEmitter::~ParticleEmitter() { Leave(); }

void ParticleEmitter::Play() {
    if (!IsActive()) return;
    // Reserved here so that the frames of the burst allocate nothing.
    particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(0, count)));
    emitting_ = true;
    sinceBurst_ = 0;
    // Particles of an earlier burst stay alive beside the new ones.
    Burst();
    if (!registered_) {
        registered_ = true;
        GetEngine().GetParticles().Add(*this);
    }
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Burst() {
    Random& random = GetEngine().GetRandom();
    const Vec2 origin = GetTransform().Position().XY();
    for (int i = 0; i < count; ++i) {
        const float direction = random.Range(0.0f, 360.0f);
        const float speed = random.Range(speedMin, speedMax);
        particles_.push_back({origin, Rotate({speed, 0}, direction), 0});
    }
}

bool ParticleEmitter::Advance(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= lifetime) {
            // The last particle fills the gap, so i stays put to age that one next; the order of
            // particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    sinceBurst_ += dt;
    if (emitting_) {
        if (!loop) {
            emitting_ = false;  // a burst's emission ends once its time has begun to pass
        } else if (sinceBurst_ >= lifetime) {
            sinceBurst_ = 0;
            // Runs after the ageing loop, so new particles start at age 0. With lifetime 1 and
            // steps of 0.3, bursts come 1.2 apart.
            Burst();
        }
    }
    return !IsStopped();
}

void ParticleEmitter::Draw(DrawList& list) const {
    if (particles_.empty()) return;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    // The larger axis keeps circles round under uneven scale, and a mirrored (negative) scale
    // still gives a positive size.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float z = t.Position().z;
    const std::uint64_t order = GetObject().CreationOrder();
    for (const Particle& p : particles_) {
        // A lifetime of zero would divide by zero, so it counts as fully aged.
        const float life = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = (sizeStart + (sizeEnd - sizeStart) * life) * s;
        DrawItem item;
        item.shape = Shape::Circle;
        item.center = p.position;
        item.size = {size, size};
        item.color = startColor;
        item.color.a = startColor.a * (alphaStart + (alphaEnd - alphaStart) * life);
        item.z = z;
        item.order = order;
        list.world.push_back(std::move(item));
    }
}

// Does nothing when not registered, so deactivation, destruction and the destructor may each call
// it.
void ParticleEmitter::Leave() {
    if (!registered_) return;
    registered_ = false;
    GetEngine().GetParticles().Remove(*this);
}

void ParticleEmitter::OnDeactivate() {
    emitting_ = false;
    particles_.clear();
    Leave();
}

void ParticleEmitter::OnDestroy() { OnDeactivate(); }

}  // namespace Platform
