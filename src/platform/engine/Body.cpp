#include "platform/engine/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsMath.h"

namespace Platform {

using PhysicsMath::FromB2;
using PhysicsMath::kRadians;
using PhysicsMath::NegativeZero;
using PhysicsMath::ToB2;

namespace {
b2BodyType ToB2(BodyType type) { return type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody; }
}  // namespace

Body::Body(const Body& other)
    : ComponentOf<Body>(other),
      type_(other.type_),
      mass_(other.mass_),
      drag_(other.drag_),
      pendingVelocity_(other.Velocity()) {}

Body::~Body() { ReleaseBody(); }

void Body::SetType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    SettlePose();
    asleepAlone_ = false;  // Box2D wakes it and zeroes its velocity below
    body_->SetType(ToB2(type));
    body_->SetBullet(type == BodyType::Dynamic);
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    ApplyMass();
    // A change of kind is a fresh start: a new kinematic body must not sweep from an old pose.
    snap_ = true;
}

void Body::SetMass(float mass) {
    if (!(mass > 0)) return;
    mass_ = mass;
    ApplyMass();
}

void Body::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

Vec2 Body::Velocity() const {
    if (!body_) return pendingVelocity_;
    if (asleepAlone_) return {aloneVelocity_[0], aloneVelocity_[1]};
    return FromB2(body_->GetLinearVelocity());
}

Vec2 Body::Position() const { return body_ ? FromB2(PoseCentre()) : GetTransform().Position().XY(); }

b2Vec2 Body::PoseCentre() const {
    return poseDeferred_ ? b2Vec2(deferredCentre_[0], deferredCentre_[1]) : body_->GetPosition();
}

b2Vec2 Body::SweepCentre() const {
    return poseDeferred_ ? b2Vec2(deferredCentre_[0], deferredCentre_[1]) : body_->GetWorldCenter();
}

float Body::PoseAngle() const { return poseDeferred_ ? deferredAngle_ : body_->GetAngle(); }

void Body::DeferPose(b2Vec2 centre, float angle) {
    deferredCentre_[0] = centre.x;
    deferredCentre_[1] = centre.y;
    deferredAngle_ = angle;
    poseDeferred_ = true;
}

void Body::SettlePose() {
    if (!poseDeferred_) return;
    poseDeferred_ = false;
    body_->SetTransform(b2Vec2(deferredCentre_[0], deferredCentre_[1]), deferredAngle_);
    GetEngine().GetPhysics().NotePairsToFind();
}

bool Body::KeepsPoseThroughStep() const {
    // A body with nothing to step has no fixture for the broad phase, and the step adds nothing
    // to its pose, so nothing reads or changes it there. Placing it would also have Box2D look for
    // new pairs, which matters only for boxes made, moved or touched, and each call of ours that
    // does so has it look anyway (a change of kind is followed by a placing at the next step). An
    // awake one is still integrated, which turns a zero's sign to +0: one with a -0 in its pose is
    // placed as before. A disabled body (pooled, fixture-less) is not in the step at all.
    if (!body_->IsEnabled()) return true;
    if (!PhysicsMath::NothingToStep(*body_)) return false;
    if (!body_->IsAwake()) return true;
    return !NegativeZero(deferredCentre_[0]) && !NegativeZero(deferredCentre_[1]) && !NegativeZero(deferredAngle_);
}

void Body::DriveTo(Vec2 position, float degrees, float h, bool alone, bool outOfReach) {
    const Vec2 here = FromB2(PoseCentre());
    body_->SetLinearVelocity(ToB2((position - here) * (1.0f / h)));
    body_->SetAngularVelocity(PhysicsMath::TurnDegrees(PoseAngle() / kRadians, degrees) * kRadians / h);
    if (alone) {
        if (asleepAlone_) Wake();
        MoveAsStepped(h);
        return;
    }
    // Box2D's step would only move it and keep its sleep clock at zero: it can as well sleep through
    // the step while we move it. A slow one stays in the world's step, which counts it towards sleep.
    if (outOfReach && PhysicsMath::KeptAwakeByItsStep(*body_, h)) {
        MoveAsStepped(h);
        const b2Vec2 v = body_->GetLinearVelocity();
        aloneVelocity_[0] = v.x;
        aloneVelocity_[1] = v.y;
        body_->SetAwake(false);
        asleepAlone_ = true;
        return;
    }
    if (asleepAlone_) Wake();
    SettlePose();  // the world's step moves it from where it stands
}

namespace {
struct Integrated {
    b2Vec2 v;
    float w;
    b2Vec2 c;
    float a;
};

// b2Island::Solve for one body without contacts or joints, the same operations in the same order.
Integrated IntegrateAlone(const b2Body& body, b2Vec2 centre, float angle, float h) {
    b2Vec2 v = body.GetLinearVelocity();
    float w = body.GetAngularVelocity();
    const float mass = body.GetMass();
    const float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    const b2Vec2 gravity = body.GetWorld()->GetGravity();
    v += h * invMass * (body.GetGravityScale() * mass * gravity + b2Vec2(0.0f, 0.0f));  // no forces
    w += h * 0.0f * 0.0f;  // no rotational inertia (our mass data) nor torque
    v *= 1.0f / (1.0f + h * body.GetLinearDamping());
    w *= 1.0f / (1.0f + h * body.GetAngularDamping());
    PhysicsMath::LimitToStep(v, w, h);
    return {v, w, centre + h * v, angle + h * w};
}
}  // namespace

bool Body::CanStepAlone(float h) const {
    const Integrated next = IntegrateAlone(*body_, SweepCentre(), PoseAngle(), h);
    return PhysicsMath::KeptAwake(next.v, next.w) && !NegativeZero(next.c.x) && !NegativeZero(next.c.y);
}

void Body::StepAlone(float h) {
    const Integrated next = IntegrateAlone(*body_, SweepCentre(), PoseAngle(), h);
    body_->SetLinearVelocity(next.v);
    body_->SetAngularVelocity(next.w);
    body_->SetAwake(true);  // its sleep clock at zero, as the step leaves a fast body's
    DeferPose(next.c, next.a);
}

void Body::Wake() {
    // Awake again, its sleep clock at zero, as after the fast step Box2D would have made.
    asleepAlone_ = false;
    body_->SetAwake(true);
}

void Body::MoveAsStepped(float h) {
    // What a world step does to a kinematic body with nothing to meet, in Box2D's own arithmetic
    // (its island integration, velocity limits included), so play goes on bit for bit the same.
    b2Vec2 v = body_->GetLinearVelocity();
    float w = body_->GetAngularVelocity();
    PhysicsMath::LimitToStep(v, w, h);
    b2Vec2 c = PoseCentre();
    float a = PoseAngle();
    c += h * v;
    a += h * w;
    body_->SetLinearVelocity(v);
    body_->SetAngularVelocity(w);
    DeferPose(c, a);
}

void Body::SetVelocity(Vec2 velocity) {
    if (!body_) {
        pendingVelocity_ = velocity;
    } else if (type_ == BodyType::Dynamic) {
        body_->SetLinearVelocity(ToB2(velocity));
        if (!PhysicsMath::NothingToStep(*body_)) body_->SetAwake(true);
    }
}

void Body::AddImpulse(Vec2 impulse) {
    if (!body_) {
        pendingVelocity_ = pendingVelocity_ + impulse * (1.0f / mass_);
    } else if (type_ == BodyType::Dynamic) {
        body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    }
}

void Body::ApplyMass() {
    // Box2D resets the mass whenever fixtures or the kind change: set ours again each time.
    if (!body_ || type_ != BodyType::Dynamic) return;
    SettlePose();  // Box2D places the centre of mass from the body's pose
    b2MassData data;
    data.mass = mass_;
    data.center = {0, 0};
    data.I = 0;
    body_->SetMassData(&data);
}

void Body::EnsureBody() {
    if (body_) return;
    const Transform& t = GetTransform();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(t.Position().XY());
    def.angle = t.RotationZ() * kRadians;
    def.bullet = type_ == BodyType::Dynamic;
    def.fixedRotation = type_ == BodyType::Dynamic;
    def.linearDamping = drag_;
    def.angularDamping = 0;
    if (type_ == BodyType::Dynamic) def.linearVelocity = ToB2(pendingVelocity_);
    pendingVelocity_ = {};
    Physics& physics = GetEngine().GetPhysics();
    body_ = physics.World().CreateBody(&def);
    ApplyMass();
    version_ = t.Version();
    snap_ = true;
    physics.AddBody(*this);
}

void Body::ReleaseBody() {
    if (!body_) return;
    // Fixtures die with the body; their colliders are out of the world until they attach again.
    while (!colliders_.empty()) colliders_.back()->Detach();
    Physics& physics = GetEngine().GetPhysics();
    pendingVelocity_ = Velocity();
    poseDeferred_ = false;
    asleepAlone_ = false;
    physics.RemoveBody(*this);
    physics.World().DestroyBody(body_);
    body_ = nullptr;
}

void Body::RehostColliders(Object& object) {
    // A body added to an object whose colliders are already in the world (static, or carried by
    // a body further up) takes them over.
    for (const auto& c : object.Components())
        if (auto* collider = ComponentCast<CircleCollider>(c.get()))
            if (collider->fixture_ && collider->host_ != this && collider->FindHost() == this) {
                collider->Detach();
                collider->Attach();
            }
    for (Object* child : object.Children()) RehostColliders(*child);
}

void Body::OnActivate() {
    EnsureBody();
    // A body without fixtures keeps a pose waiting while it was away: it has nothing in the broad
    // phase, and the next step places it anyway (snap_). One with fixtures never waits here.
    if (body_->GetFixtureList()) SettlePose();
    body_->SetEnabled(true);
    GetEngine().GetPhysics().NotePairsToFind();
    if (!PhysicsMath::NothingToStep(*body_)) body_->SetAwake(true);
    snap_ = true;
    // Only a body just added can find colliders already in the world without it: at any later
    // activation its object's colliders come back with it and find it themselves.
    if (!activated_) RehostColliders(GetObject());
    activated_ = true;
}

void Body::OnDeactivate() {
    if (!body_) return;
    // A disabled body is not stepped; one without fixtures has nothing of its pose in the broad
    // phase either, so its pose may go on waiting (a pooled dot is placed again when it comes back).
    if (body_->GetFixtureList()) SettlePose();
    body_->SetEnabled(false);
}

void Body::OnDestroy() { ReleaseBody(); }

}  // namespace Platform
