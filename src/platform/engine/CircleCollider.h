#pragma once
// A solid circle for contacts (never a sensor: fast dots need continuous collision). It moves with
// the Body on its object or on the nearest parent that has one; without any, it is static and
// follows its transform. Its radius is in world units before the object's scale.
//
// Disabling it (or deactivating its object) takes it out of contact; enabling it again over an
// overlap is a new beginning of that contact.
#include "platform/engine/Component.h"

class b2Body;
class b2Fixture;

namespace Platform {

class Body;

class CircleCollider : public ComponentOf<CircleCollider> {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}
    // Settings only: a copy makes its own fixture.
    CircleCollider(const CircleCollider& other);
    ~CircleCollider() override;

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    // The body it moves with, or nullptr while it is static or out of the world.
    Body* AttachedBody() const { return host_; }
    // In the physics world now: enabled, active and placed.
    bool InWorld() const { return fixture_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend class Body;

    Body* FindHost() const;
    void Attach();
    void Detach();
    // Follows changes of scale, of the offset from its body, and of a static collider's pose.
    void Refresh();

    float radius_ = 0.5f;
    bool enabled_ = true;

    b2Fixture* fixture_ = nullptr;
    b2Body* static_ = nullptr;  // its own body while no Body carries it
    Body* host_ = nullptr;
    unsigned hostAt_ = 0;       // the scene version host_ was last found at (0: not since attached)
    unsigned version_ = 0;      // transform version last followed
};

}  // namespace Platform
