#include "platform/engine/CircleCollider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Body.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsMath.h"

namespace Platform {

using PhysicsMath::kRadians;
using PhysicsMath::ToB2;

namespace {

// A circle cannot be squashed, so the larger axis wins: radius 0.5 under scale (2, -3) gives 1.5.
float WorldRadius(float radius, const Transform& t) {
    const Vec3 s = t.LossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

// Where the collider's centre sits in its body's frame.
Vec2 OffsetInBody(const Transform& collider, const Transform& body) {
    if (&collider == &body) return {};
    const Vec3 d = collider.Position() - body.Position();
    // Turns the world offset back by the body's angle: one unit above a body turned 90 degrees
    // becomes (1, 0).
    return Rotate(d.XY(), -body.RotationZ());
}

}  // namespace

CircleCollider::CircleCollider(const CircleCollider& other)
    : ComponentOf<CircleCollider>(other), radius_(other.radius_), enabled_(other.enabled_) {}

CircleCollider::~CircleCollider() { Detach(); }

void CircleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    if (fixture_) Refresh();
}

// On an inactive object enabling only sets the flag; OnActivate attaches later.
void CircleCollider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        Detach();
    else if (!fixture_ && IsActive())
        Attach();
}

Body* CircleCollider::FindHost() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (Body* body = o->GetComponent<Body>()) return body;
    return nullptr;
}

void CircleCollider::Attach() {
    if (fixture_ || !enabled_) return;
    Physics& physics = GetEngine().GetPhysics();
    const Transform& t = GetTransform();
    b2CircleShape shape;
    shape.m_radius = WorldRadius(radius_, t);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // bodies get their mass set directly
    def.friction = 0;
    def.restitution = 0;
    def.isSensor = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);

    host_ = FindHost();
    hostAt_ = GetEngine().SceneVersion();
    b2Body* carrier = nullptr;
    if (host_) {
        host_->EnsureBody();
        host_->SettlePose();
        carrier = host_->body_;
        shape.m_p = ToB2(OffsetInBody(t, host_->GetTransform()));
    } else {
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        bodyDef.position = ToB2(t.Position().XY());
        bodyDef.angle = t.RotationZ() * kRadians;
        static_ = physics.World().CreateBody(&bodyDef);
        carrier = static_;
    }
    fixture_ = carrier->CreateFixture(&def);
    physics.NotePairsToFind();
    if (host_) {
        host_->colliders_.push_back(this);
        host_->ApplyMass();
        carrier->SetAwake(true);
    }
    version_ = t.Version();
    physics.AddCollider(*this);
}

void CircleCollider::Detach() {
    if (!fixture_) return;
    Physics& physics = GetEngine().GetPhysics();
    physics.RemoveCollider(*this);
    if (static_) {
        physics.World().DestroyBody(static_);
        static_ = nullptr;
    } else if (host_) {
        // Box2D moves the centre of mass from the body's pose when it loses a fixture: a dynamic
        // body moved alone by us is put there first, as a kinematic one with nothing to meet is not.
        if (host_->type_ == BodyType::Dynamic) host_->SettlePose();
        host_->body_->DestroyFixture(fixture_);
        std::erase(host_->colliders_, this);
        host_->ApplyMass();
    }
    fixture_ = nullptr;
    host_ = nullptr;
    hostAt_ = 0;
}

void CircleCollider::Refresh() {
    // Every step for a collider whose object moves: the object's own accessors, which inline.
    const Object& object = GetObject();
    const Transform& t = object.GetTransform();
    version_ = t.Version();
    // The host can change only with the scene's structure: a parent or a body gained or lost.
    const unsigned scene = object.GetEngine().SceneVersion();
    if (hostAt_ != scene) {
        if (FindHost() != host_) {  // moved to or away from a body
            Detach();
            Attach();
            return;
        }
        hostAt_ = scene;
    }
    auto* shape = static_cast<b2CircleShape*>(fixture_->GetShape());
    const float radius = WorldRadius(radius_, t);
    const b2Vec2 offset = host_ ? ToB2(OffsetInBody(t, host_->GetObject().GetTransform())) : b2Vec2(0, 0);
    b2Body* carrier = fixture_->GetBody();
    const bool shapeChanged = shape->m_radius != radius || shape->m_p != offset;
    if (shapeChanged) {
        shape->m_radius = radius;
        shape->m_p = offset;
    }
    if (static_) {
        const b2Vec2 position = ToB2(t.Position().XY());
        const float angle = t.RotationZ() * kRadians;
        if (shapeChanged || position != static_->GetPosition() || angle != static_->GetAngle()) {
            static_->SetTransform(position, angle);
            GetEngine().GetPhysics().NotePairsToFind();
        }
    } else if (shapeChanged) {
        // Re-placing the body where it is refreshes the fixture's place in the broad phase.
        host_->SettlePose();
        carrier->SetTransform(carrier->GetPosition(), carrier->GetAngle());
        GetEngine().GetPhysics().NotePairsToFind();
        carrier->SetAwake(true);
    }
}

void CircleCollider::OnActivate() { Attach(); }

// Removes the fixture altogether, where Body only disables its Box2D body.
void CircleCollider::OnDeactivate() { Detach(); }

// The destructor's own Detach then finds no fixture and returns.
void CircleCollider::OnDestroy() { Detach(); }

}  // namespace Platform
