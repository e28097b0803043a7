#include "platform/engine/Physics.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Object.h"
#include "platform/engine/PhysicsMath.h"

namespace Platform {

using PhysicsMath::FromB2;
using PhysicsMath::kRadians;
using PhysicsMath::ToB2;
using PhysicsMath::TurnDegrees;

// Only notes which pairs began: Box2D's world is locked during its callbacks.
class Physics::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(Physics& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override {
        auto* a = reinterpret_cast<CircleCollider*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<CircleCollider*>(contact->GetFixtureB()->GetUserData().pointer);
        if (a && b) physics_.RecordContact(a, b);
    }

private:
    Physics& physics_;
};

namespace {

struct Pose {
    Vec2 position;
    float rotation;  // degrees
};

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D clamps a turn per step at 90 degrees; like moves, turns stay at half of that.
constexpr float kMaxTurnPerSubstep = 45.0f;

Body::Placement PlacementOf(const Object& object) {
    Body::Placement p;
    const Transform& t = object.GetTransform();
    p.localPosition = t.LocalPosition().XY();
    p.localRotation = t.LocalRotationZ();
    if (const Object* parent = object.Parent()) {
        const Transform& pt = parent->GetTransform();
        p.parent = parent;
        p.parentPosition = pt.Position().XY();
        p.parentRotation = pt.RotationZ();
        p.parentScale = pt.LossyScale().XY();
    }
    return p;
}

// The same place expressed without a parent (for a sweep across a change of parent).
Body::Placement Flattened(const Body::Placement& p) {
    Body::Placement flat;
    flat.localPosition = p.parentPosition + Rotate({p.localPosition.x * p.parentScale.x,
                                                    p.localPosition.y * p.parentScale.y},
                                                   p.parentRotation);
    flat.localRotation = p.parentRotation + p.localRotation;
    return flat;
}

// What a sweep from a to b adds to a along the whole way; worked out once a step, not per sample.
Body::Placement WayBetween(const Body::Placement& a, const Body::Placement& b) {
    Body::Placement way;
    way.parent = b.parent;
    way.parentPosition = b.parentPosition - a.parentPosition;
    way.parentRotation = TurnDegrees(a.parentRotation, b.parentRotation);
    way.parentScale = b.parentScale - a.parentScale;
    way.localPosition = b.localPosition - a.localPosition;
    way.localRotation = TurnDegrees(a.localRotation, b.localRotation);
    return way;
}

// The placement a fraction t of the way from a.
Body::Placement Along(const Body::Placement& a, const Body::Placement& way, float t) {
    Body::Placement p;
    p.parent = way.parent;
    p.parentPosition = a.parentPosition + way.parentPosition * t;
    p.parentRotation = a.parentRotation + way.parentRotation * t;
    p.parentScale = a.parentScale + way.parentScale * t;
    p.localPosition = a.localPosition + way.localPosition * t;
    p.localRotation = a.localRotation + way.localRotation * t;
    return p;
}

Pose WorldPose(const Body::Placement& p) {
    const Body::Placement flat = Flattened(p);
    return {flat.localPosition, flat.localRotation};
}

// Rotate() that keeps the last angle's cosine and sine: at each sample of a step the rim dots of
// one ring all turn by their parent's same angle.
class Turner {
public:
    Vec2 Rotated(Vec2 p, float degrees) {
        if (FloatBits(degrees) != bits_) {
            const float rad = degrees * 3.14159265358979323846f / 180.0f;
            c_ = std::cos(rad);
            s_ = std::sin(rad);
            bits_ = FloatBits(degrees);
        }
        return {p.x * c_ - p.y * s_, p.x * s_ + p.y * c_};
    }

    // WorldPose(), the same arithmetic.
    Pose WorldPose(const Body::Placement& p) {
        const Vec2 arm{p.localPosition.x * p.parentScale.x, p.localPosition.y * p.parentScale.y};
        return {p.parentPosition + Rotated(arm, p.parentRotation), p.parentRotation + p.localRotation};
    }

private:
    std::uint32_t bits_ = 0;  // the angle +0
    float c_ = 1, s_ = 0;
};

// How many parts a sweep from a to b needs so that no part moves or turns too far.
int PartsFor(const Body::Placement& a, const Body::Placement& b, const Body::Placement& way) {
    // A body carried round by its parent's turn alone (a rim dot of the turning ring) travels an
    // arc, and the sampled path below is made of its chords, never longer. An arc well inside
    // one part's move, with a turn inside one part's turn, is one part, as the samples would say.
    const bool carried = a.parent == b.parent && a.parentPosition.x == b.parentPosition.x &&
                         a.parentPosition.y == b.parentPosition.y && a.parentScale.x == b.parentScale.x &&
                         a.parentScale.y == b.parentScale.y && a.localPosition.x == b.localPosition.x &&
                         a.localPosition.y == b.localPosition.y;
    if (carried && a.parentRotation == b.parentRotation && a.localRotation == b.localRotation)
        return 1;  // a body standing still: no path to sample
    // The world turn as WorldPose works it out, without the positions (no sine or cosine).
    const float turn = std::fabs(TurnDegrees(a.parentRotation + a.localRotation, b.parentRotation + b.localRotation));
    if (carried) {
        const Vec2 arm{a.localPosition.x * a.parentScale.x, a.localPosition.y * a.parentScale.y};
        const float swing = std::fabs(way.parentRotation) * kRadians;
        // Room for the samples' rounding, which grows with how far from the origin they lie.
        const float rounding = 1e-5f * (8 + std::fabs(a.parentPosition.x) + std::fabs(a.parentPosition.y) + arm.Length());
        if (arm.Length() * swing * 1.01f + rounding < Physics::kMaxMovePerSubstep && turn <= kMaxTurnPerSubstep) return 1;
    }
    constexpr int kSamples = 4;  // the path may bend along the parent's arc
    float length = 0;
    Pose prev = WorldPose(a);
    for (int i = 1; i <= kSamples; ++i) {
        const Pose next = WorldPose(Along(a, way, static_cast<float>(i) / kSamples));
        length += (next.position - prev.position).Length();
        prev = next;
    }
    const float parts = std::max(length / Physics::kMaxMovePerSubstep, turn / kMaxTurnPerSubstep);
    return std::max(1, static_cast<int>(std::ceil(parts)));
}

void PlaceAt(b2Body& body, Pose pose) {
    body.SetTransform(ToB2(pose.position), pose.rotation * kRadians);
    body.SetAwake(true);
}

// How far a body's fixtures reach from its origin (they are all circles).
float Extent(const b2Body& b) {
    float extent = 0;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
        extent = std::max(extent, circle.m_p.Length() + circle.m_radius);
    }
    return extent;
}

// How far a sweep from a to b can take a body: its parent's move, its own, and its parent's turn
// carrying it round an arc (the sampled path is made of that arc's chords).
float Travel(const Body::Placement& a, const Body::Placement& b, const Body::Placement& way) {
    const Vec2 armFrom{a.localPosition.x * a.parentScale.x, a.localPosition.y * a.parentScale.y};
    const Vec2 armTo{b.localPosition.x * b.parentScale.x, b.localPosition.y * b.parentScale.y};
    return way.parentPosition.Length() + (armTo - armFrom).Length() +
           armFrom.Length() * std::fabs(way.parentRotation) * kRadians + 0.01f;
}

bool AnyTouching(b2World& world) {
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) return true;
    return false;
}

}  // namespace

// A body with fixtures as a step finds it: where it stands, where Box2D has it (a kinematic one
// moved out of reach sleeps there, and a contact's narrow phase reads that), and how far its
// fixtures reach.
struct Physics::Reach {
    Body* body;
    b2Vec2 at;
    b2Vec2 still;
    float extent;
};

void Physics::FindOutOfReach(float dt, int parts) {
    // Every body that could meet a kinematic one: the dynamic ones with fixtures, awake or not.
    std::array<Reach, 8> meeters;
    std::size_t count = 0;
    bool tooMany = false;  // more than we look at: all stay in the world
    float speeds = (world_->GetGravity().Length() + 1) * dt;
    float kinematicSpeed = 0;
    kinematics_.clear();
    for (Body* body : bodies_) {
        body->outOfReach_ = false;
        const b2Body& b = *body->body_;
        if (!b.IsEnabled()) continue;
        if (body->type_ == BodyType::Kinematic) {
            body->travel_ = Travel(body->from_, body->to_, body->way_);
            kinematicSpeed = std::max(kinematicSpeed, body->travel_ / dt);
            kinematics_.push_back({body, body->PoseCentre(), b.GetPosition(), Extent(b)});
        } else if (b.GetFixtureList()) {
            if (count == meeters.size()) {
                tooMany = true;
                continue;
            }
            const b2Vec2 at = body->PoseCentre();
            meeters[count++] = {body, at, at, Extent(b)};
            speeds += b.GetLinearVelocity().Length();
        }
    }
    // A contact still marked touching must see the world's step, which ends it when its sides
    // part, or their next touch would not begin.
    if (tooMany || AnyTouching(*world_)) return;
    const float h = dt / static_cast<float>(parts);
    // While no two bodies can touch within the step, every dynamic body moves by its own speed
    // alone (at most 2 units a world step, Box2D's limit): nothing gives it speed or pushes it.
    // Box2D meets circles only once they overlap, so a hair of room covers the rounding.
    const float freeTravel = std::min(2.0f, speeds * h) * static_cast<float>(parts) + 0.05f;
    if (MarkOutOfReach(meeters.data(), count, freeTravel, true)) return;
    // Otherwise a dynamic body may also move by a speed a kinematic or another dynamic body gives
    // it in a contact, and its contacts' corrections push it a little further.
    const float travel = std::min(2.0f, (speeds + kinematicSpeed) * h) * static_cast<float>(parts) + 0.75f;
    MarkOutOfReach(meeters.data(), count, travel, false);
}

bool Physics::MarkOutOfReach(const Reach* meeters, std::size_t count, float travel, bool allOrNone) {
    for (std::size_t i = 0; i < count; ++i) meeters[i].body->outOfReach_ = false;
    bool kinematicsOut = true;
    for (const Reach& k : kinematics_) {
        // Its own sweep from where it stands, and the place Box2D has it.
        bool out = true;
        for (std::size_t i = 0; i < count && out; ++i) {
            const float room = meeters[i].extent + k.extent + travel;
            const float sweepRoom = room + k.body->travel_;
            out = (meeters[i].at - k.at).LengthSquared() > sweepRoom * sweepRoom &&
                  (meeters[i].at - k.still).LengthSquared() > room * room;
        }
        k.body->outOfReach_ = out;
        kinematicsOut = kinematicsOut && out;
        if (!out && allOrNone) break;
    }
    // A dynamic body is out of reach when every kinematic one is, and no other dynamic body nor a
    // static collider is near: a step of the world would move it alone.
    bool allOut = kinematicsOut;
    for (std::size_t i = 0; i < count && kinematicsOut; ++i) {
        bool out = true;
        for (std::size_t j = 0; j < count && out; ++j) {
            const float room = meeters[i].extent + meeters[j].extent + 2 * travel;
            out = i == j || (meeters[i].at - meeters[j].at).LengthSquared() > room * room;
        }
        for (const CircleCollider* c : colliders_) {
            if (!out) break;
            if (!c->static_) continue;
            const float room = meeters[i].extent + Extent(*c->static_) + travel;
            out = (meeters[i].at - c->static_->GetPosition()).LengthSquared() > room * room;
        }
        meeters[i].body->outOfReach_ = out;
        allOut = allOut && out;
        if (!out && allOrNone) break;
    }
    return allOut;
}

Physics::Physics(Engine& /*engine*/)
    : recorder_(std::make_unique<ContactRecorder>(*this)), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world_->SetContactListener(recorder_.get());
    world_->SetContinuousPhysics(true);
    // Reserved up front so that play does not grow them.
    bodies_.reserve(64);
    kinematics_.reserve(64);
    colliders_.reserve(64);
    contacts_.reserve(64);
}

Physics::~Physics() = default;

Vec2 Physics::Gravity() const { return FromB2(world_->GetGravity()); }

void Physics::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void Physics::AddBody(Body& body) { bodies_.push_back(&body); }

void Physics::RemoveBody(Body& body) { std::erase(bodies_, &body); }

void Physics::AddCollider(CircleCollider& collider) { colliders_.push_back(&collider); }

void Physics::RemoveCollider(CircleCollider& collider) {
    std::erase(colliders_, &collider);
    // A collider that leaves the world loses the contacts not yet delivered.
    for (PendingContact& c : contacts_)
        if (c.a == &collider || c.b == &collider) c.a = c.b = nullptr;
}

void Physics::RecordContact(CircleCollider* a, CircleCollider* b) {
    for (const PendingContact& c : contacts_)
        if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return;  // began twice in one step
    contacts_.push_back({a, b});
}

void Physics::Step(float dt) {
    assert(!stepping_);
    if (dt <= 0) return;

    // ---- Colliders follow scale, offsets and (static ones) their transforms. Backwards: a
    // collider that changes body leaves the list and joins it again at the end.
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        CircleCollider& c = *colliders_[i];
        if (c.GetObject().GetTransform().Version() != c.version_) c.Refresh();
    }

    // ---- Bodies follow their transforms; find how many parts the step needs, and whether any
    // body could touch another: that needs a dynamic body with a fixture (asleep too: a kinematic
    // one may run into it). One without, at rest, has nothing to step. Without any, the world's
    // step is only its kinematic bodies moving, which Body::DriveTo does alone.
    int parts = 1;
    bool nothingToMeet = true;
    bool anyToPlace = false;
    for (Body* body : bodies_) {
        b2Body& b = *body->body_;
        if (!b.IsEnabled()) continue;
        const Object& object = body->GetObject();
        const Transform& t = object.GetTransform();
        if (body->type_ == BodyType::Dynamic) {
            const unsigned version = t.Version();
            if (body->snap_ || version != body->version_) {
                // Moved by its transform: woken, unless it has nothing to step; then it has no
                // fixture either, and its pose waits in our fields like a kinematic one's.
                const Pose pose{t.Position().XY(), body->WorldTurn()};
                if (PhysicsMath::NothingToStep(b)) {
                    body->DeferPose(ToB2(pose.position), pose.rotation * kRadians);
                } else {
                    body->poseDeferred_ = false;
                    PlaceAt(b, pose);
                    NotePairsToFind();
                }
                body->atPose_ = true;
                body->version_ = version;
            }
            body->snap_ = false;
            const Vec2 v = FromB2(b.GetLinearVelocity());
            if (v.x != 0 || v.y != 0) {  // one at rest needs no part
                const float move = v.Length() * dt;
                parts = std::max(parts, static_cast<int>(std::ceil(move / kMaxMovePerSubstep)));
            }
            if (b.GetFixtureList() || (b.IsAwake() && !PhysicsMath::NothingToStep(b))) nothingToMeet = false;
            continue;
        }
        body->to_ = PlacementOf(object);
        body->toAt_ = t.Version();
        if (body->from_.parent != body->to_.parent) {
            body->from_ = Flattened(body->from_);
            body->to_ = Flattened(body->to_);
            body->toAt_ = ~0u;
        }
        body->way_ = WayBetween(body->from_, body->to_);
        const int need = body->snap_ ? 0 : PartsFor(body->from_, body->to_, body->way_);
        if (body->snap_ || need > kMaxSubsteps) {
            // Placed once it is known whether anything can meet it (below).
            body->placeAt_ = true;
            anyToPlace = true;
            body->from_ = body->to_;
            body->way_ = WayBetween(body->from_, body->to_);
            body->snap_ = false;
        } else {
            parts = std::max(parts, need);
        }
    }
    parts = std::min(parts, kMaxSubsteps);
    // A kinematic body that jumps while nothing can meet it keeps the new pose in our fields, as it
    // keeps the moves that follow; otherwise it is placed in the world now.
    if (anyToPlace)
        for (Body* body : bodies_) {
            if (!body->placeAt_) continue;
            body->placeAt_ = false;
            const Pose pose = WorldPose(body->to_);
            if (nothingToMeet) {
                body->DeferPose(ToB2(pose.position), pose.rotation * kRadians);
            } else {
                body->poseDeferred_ = false;
                PlaceAt(*body->body_, pose);
                NotePairsToFind();
            }
        }
    lastSubsteps_ = parts;

    // ---- The step, in parts: kinematic bodies are driven along their sweep by velocity.
    const float h = dt / static_cast<float>(parts);
    if (!nothingToMeet) {
        FindOutOfReach(dt, parts);
        for (Body* body : bodies_)
            if (body->poseDeferred_ && !body->outOfReach_ && !body->KeepsPoseThroughStep()) body->SettlePose();
    }
    stepping_ = true;
    Turner turner;
    for (int k = 1; k <= parts; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(parts);
        for (Body* body : bodies_) {
            b2Body& b = *body->body_;
            if (body->type_ != BodyType::Kinematic || !b.IsEnabled()) continue;
            const Pose target = turner.WorldPose(Along(body->from_, body->way_, along));
            body->DriveTo(target.position, target.rotation, h, nothingToMeet, body->outOfReach_);
        }
        if (!nothingToMeet) StepWorld(h);
    }
    // A step of no time only finds pairs in the broad phase, which lets go of the moves it noted
    // (they would pile up while nothing steps the world); no pair of bodies that are not dynamic
    // becomes a contact. With no pairs to look for and no contact to update it does nothing (we
    // never apply forces, so it has none to clear either).
    if (nothingToMeet && (pairsToFind_ || world_->GetContactCount() > 0)) {
        world_->Step(0, kVelocityIterations, kPositionIterations);
        pairsToFind_ = false;
    }
    stepping_ = false;

    // ---- Poses back: dynamic bodies move their objects; kinematic ones keep their sweep's end.
    for (Body* body : bodies_) {
        b2Body& b = *body->body_;
        if (!b.IsEnabled()) continue;
        Transform& t = body->GetObject().GetTransform();
        const unsigned version = t.Version();
        if (body->type_ == BodyType::Kinematic) {
            // Unless a pose written back above moved it, the transform is where to_ was read.
            body->from_ = version == body->toAt_ ? body->to_ : PlacementOf(body->GetObject());
            body->version_ = version;
            continue;
        }
        // With nothing to meet the world moved no dynamic body: one at its pose stays there
        // (unless a parent's pose written back just now moved its transform).
        if (nothingToMeet && body->atPose_ && version == body->version_) continue;
        const Vec3 was = t.Position();
        const Vec2 now = FromB2(body->PoseCentre());
        body->atPose_ = now.x == was.x && now.y == was.y;
        if (!body->atPose_) t.SetPosition({now.x, now.y, was.z});
        body->version_ = t.Version();
    }

    DeliverContacts();
}

void Physics::StepWorld(float h) {
    // With every body that moves out of reach of all others (kinematic ones asleep in Box2D, the
    // dynamic ones fast, so that the step keeps them awake), the world's step would only move the
    // dynamic ones, each alone: they are moved here in its arithmetic instead.
    bool alone = true;
    for (const Body* body : bodies_) {
        const b2Body& b = *body->body_;
        if (!b.IsEnabled() || !b.IsAwake() || body->asleepAlone_) continue;
        if (!body->outOfReach_ || body->type_ != BodyType::Dynamic || !body->CanStepAlone(h)) {
            alone = false;
            break;
        }
    }
    if (alone) {
        for (Body* body : bodies_)
            if (body->type_ == BodyType::Dynamic && body->body_->IsEnabled() && body->body_->IsAwake()) body->StepAlone(h);
        return;
    }
    for (Body* body : bodies_)
        if (body->type_ == BodyType::Dynamic && body->poseDeferred_ && !body->KeepsPoseThroughStep()) body->SettlePose();
    world_->Step(h, kVelocityIterations, kPositionIterations);
    pairsToFind_ = false;
}

bool Physics::Deliverable(const PendingContact& c) const {
    return c.a && c.b && c.a->IsActive() && c.b->IsActive() && c.a->InWorld() && c.b->InWorld();
}

void Physics::DeliverContacts() {
    // Calls may deactivate objects, disable colliders or make new ones: each side is checked
    // again right before its calls, and entries of colliders that left the world are cleared.
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            if (!Deliverable(contacts_[i])) break;
            CircleCollider* self = side == 0 ? contacts_[i].a : contacts_[i].b;
            CircleCollider* other = side == 0 ? contacts_[i].b : contacts_[i].a;
            Object& object = self->GetObject();
            Object& otherObject = other->GetObject();
            for (std::size_t k = 0; k < object.Components().size(); ++k) {
                if (!Deliverable(contacts_[i])) break;
                object.Components()[k]->OnContact(otherObject);
            }
        }
    }
    contacts_.clear();
}

bool Physics::AnyAwake() const {
    // One awake with nothing to step (no collider, at rest) moves no more than a sleeping one.
    for (const Body* body : bodies_)
        if (body->body_ && body->body_->GetType() == b2_dynamicBody && body->body_->IsAwake() &&
            body->body_->IsEnabled() && !PhysicsMath::NothingToStep(*body->body_))
            return true;
    return false;
}

}  // namespace Platform
