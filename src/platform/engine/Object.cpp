#include "platform/engine/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace Platform {

namespace {
// An axis scaled to 0 cannot be inverted; it yields 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }
}  // namespace

// ---- Transform ----------------------------------------------------------------------------

// Bump's work, written out again: as a call of it, the engine's common calls with a known
// change no longer get a copy of their own.
void Transform::Touch(unsigned change) {
    version_ = Next(version_);
    if (change & kMoved) moveVersion_ = Next(moveVersion_);
    if (change & kTurned) turnVersion_ = Next(turnVersion_);
    if (change & kScaled) scaleVersion_ = Next(scaleVersion_);
    for (Object* child : owner_->children_) child->transform_.Touch(change | kMoved);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch(kMoved);
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotation_ = NormalizeDegrees(degrees);
    Touch(kTurned);
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch(kScaled);
}

// The kept world placement, scale and the given turn (the world rotation's, or its opposite's for
// points taken into this transform) brought up to date. Out of line: placing and reading children
// nearly always finds them current.
void Transform::KeepPlacement(Turn& turn, bool opposite) const {
    if (positionAt_ != moveVersion_) ComposePosition();
    if (scaleAt_ != scaleVersion_) ComposeLossyScale();
    if (turn.at != turnVersion_) {
        const float degrees = opposite ? -RotationZ() : RotationZ();
        const float rad = degrees * 3.14159265358979323846f / 180.0f;
        turn = {turnVersion_, std::cos(rad), std::sin(rad)};
    }
}

// A point given relative to this transform, from a placement and turn known to be current.
[[gnu::always_inline]] inline Vec3 Transform::Placed(Vec3 local) const {
    const Vec2 p{local.x * scale_.x, local.y * scale_.y};
    const Vec2 xy{p.x * turn_.c - p.y * turn_.s, p.x * turn_.s + p.y * turn_.c};
    return {position_.x + xy.x, position_.y + xy.y, position_.z + local.z * scale_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    if (!PlacementKept(turn_)) KeepPlacement(turn_, false);
    return Placed(local);
}

// Kept in line in this file's own callers: every world position set under a parent comes here.
[[gnu::always_inline]] inline Vec3 Transform::Unplace(Vec3 world) const {
    if (!PlacementKept(unturn_)) KeepPlacement(unturn_, true);
    return Unplaced(world);
}

// The same with the kept placement and opposite turn known to be current.
[[gnu::always_inline]] inline Vec3 Transform::Unplaced(Vec3 world) const {
    const Vec2 d{world.x - position_.x, world.y - position_.y};
    const Vec2 xy{d.x * unturn_.c - d.y * unturn_.s, d.x * unturn_.s + d.y * unturn_.c};
    // Nearly every parent has a scale of one, and a division by one changes nothing.
    if (unitScale_) return {xy.x, xy.y, world.z - position_.z};
    return {SafeDivide(xy.x, scale_.x), SafeDivide(xy.y, scale_.y), SafeDivide(world.z - position_.z, scale_.z)};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Unplace(world); }

// Bodies ask for the position of every dot moved since the last step: the usual case, a parent
// whose placement is kept, runs without a call (and so without saving registers for one).
Vec3 Transform::ComposePosition() const {
    const Object* parent = owner_->parent_;
    if (parent && !parent->transform_.PlacementKept(parent->transform_.turn_)) return ComposePositionAnew();
    position_ = parent ? parent->transform_.TransformPoint(localPosition_) : localPosition_;
    positionAt_ = moveVersion_;
    return position_;
}

[[gnu::noinline]] Vec3 Transform::ComposePositionAnew() const {
    const Transform& parent = owner_->parent_->transform_;
    parent.KeepPlacement(parent.turn_, false);
    position_ = parent.TransformPoint(localPosition_);
    positionAt_ = moveVersion_;
    return position_;
}

// Tweens slide dots by their world positions every frame: a dot (no children) under a parent whose
// placement is kept is placed without a call (and so without saving registers for one).
void Transform::SetPosition(Vec3 world) {
    const Object* parent = owner_->parent_;
    if (!owner_->children_.empty()) return SetPositionAnew(world);
    // A shaken camera sits at the root: its world position is its local one.
    if (!parent) {
        localPosition_ = world;
        Bump(kMoved);
        position_ = world;
        positionAt_ = moveVersion_;
        return;
    }
    if (!parent->transform_.PlacementKept(parent->transform_.unturn_)) return SetPositionAnew(world);
    const Transform& p = parent->transform_;
    const Vec3 local = p.Unplaced(world);
    localPosition_ = local;
    version_ = Next(version_);  // Touch(kMoved) of a transform with nothing below it
    moveVersion_ = Next(moveVersion_);
    // A slid dot's body reads its position back before the next step: worked out here, in line,
    // it is exactly what ComposePosition would give then.
    if (p.turn_.at == p.turnVersion_) {
        position_ = p.Placed(local);
        positionAt_ = moveVersion_;
    }
}

[[gnu::noinline]] void Transform::SetPositionAnew(Vec3 world) {
    const Object* parent = owner_->parent_;
    SetLocalPosition(parent ? parent->transform_.Unplace(world) : world);
}

void Transform::SetPositionZ(float worldZ) {
    const Object* parent = owner_->parent_;
    if (parent) {
        const Transform& p = parent->transform_;
        const float z = worldZ - p.Position().z;
        const float scaleZ = p.LossyScale().z;
        localPosition_.z = p.unitScale_ ? z : SafeDivide(z, scaleZ);
    } else {
        localPosition_.z = worldZ;
    }
    // Every dot's reset sets its depth: one with nothing below it makes no call.
    if (owner_->children_.empty())
        Bump(kMoved);
    else
        Touch(kMoved);
}

float Transform::ComposeRotationZ() const {
    const Object* parent = owner_->parent_;
    rotation_ = parent ? NormalizeDegrees(parent->transform_.RotationZ() + localRotation_) : localRotation_;
    rotationAt_ = turnVersion_;
    return rotation_;
}

void Transform::SetRotationZ(float worldDegrees) {
    const Object* parent = owner_->parent_;
    // The difference may be negative; SetLocalRotationZ folds it. World 10 under a parent at 350
    // gives -340, stored as 20, and 350 + 20 reads back as 10.
    SetLocalRotationZ(parent ? worldDegrees - parent->transform_.RotationZ() : worldDegrees);
}

Vec3 Transform::ComposeLossyScale() const {
    const Object* parent = owner_->parent_;
    if (parent) {
        const Vec3 s = parent->transform_.LossyScale();
        scale_ = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
    } else {
        scale_ = localScale_;
    }
    unitScale_ = scale_.x == 1 && scale_.y == 1 && scale_.z == 1;
    scaleAt_ = scaleVersion_;
    return scale_;
}

// Dots go between the pool and the board, both of scale one and unturned: under either, the world
// scale is exactly the local one and the world rotation the local one in range, so a move that
// keeps the world placement leaves those (and what was worked out from them) as they were.
inline unsigned Transform::KeptAcross(const Object* from, const Object* to) {
    const auto unitScale = [](const Object* p) {
        return !p || (p->transform_.unitScale_ && p->transform_.scaleAt_ == p->transform_.scaleVersion_);
    };
    const auto unturned = [](const Object* p) {
        // A turn of +0 exactly: -0 would give other signs of zero.
        return p && p->transform_.rotation_ == 0 && !std::signbit(p->transform_.rotation_) &&
               p->transform_.rotationAt_ == p->transform_.turnVersion_;
    };
    return kMoved | (unturned(from) && unturned(to) ? 0u : unsigned{kTurned}) |
           (unitScale(from) && unitScale(to) ? 0u : unsigned{kScaled});
}

// ---- Object -------------------------------------------------------------------------------

Object::Object(Engine& engine, std::string objectName, std::uint64_t order)
    : name(std::move(objectName)), engine_(&engine), order_(order) {}

// Destroying the owned components needs the complete Component type, which is included here.
Object::~Object() = default;

void Object::RefreshActivity() {
    activeInHierarchy_ = activeSelf_ && alive_ && (!parent_ || parent_->activeInHierarchy_);
    for (Object* child : children_) child->RefreshActivity();
}

void Object::CollectActivity(std::vector<std::pair<Object*, bool>>& out) const {
    // An object goes in before its children, which gives ReportActivity its parents-first order.
    out.emplace_back(const_cast<Object*>(this), ActiveInHierarchy());
    for (const Object* child : children_) child->CollectActivity(out);
}

// Runs the calls of every object in `before` whose activity changed, parents first; a call may
// change the tree, so each object's state is read again. Hands the list back to the engine.
void Object::ReportActivity(std::vector<std::pair<Object*, bool>>& before) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        auto [object, wasActive] = before[i];
        // An earlier call may have destroyed this object; its memory must still exist for the flag
        // to be read.
        if (!object->alive_) continue;
        const bool now = object->ActiveInHierarchy();
        if (now != wasActive) engine_->OnActivityChanged(*object, now);
    }
    engine_->GiveBackActivityList();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || !alive_) return;
    if (children_.empty()) {
        // A leaf (a dot, a burst) is the only object whose activity can change: no list is needed.
        const bool wasActive = activeInHierarchy_;
        activeSelf_ = active;
        activeInHierarchy_ = active && (!parent_ || parent_->activeInHierarchy_);  // alive, as checked
        engine_->ActivityChanged();
        if (activeInHierarchy_ != wasActive) engine_->OnActivityChanged(*this, activeInHierarchy_);
        return;
    }
    auto& before = engine_->TakeActivityList();
    CollectActivity(before);
    activeSelf_ = active;
    RefreshActivity();
    engine_->ActivityChanged();
    ReportActivity(before);
}

bool Object::CanMoveUnder(const Object* parent) const {
    if (parent == parent_ || parent == this) return false;
    // Only an object with children can be above the new parent (a pooled dot has none).
    if (!children_.empty())
        for (const Object* p = parent; p; p = p->parent_)
            if (p == this) return false;  // would make a loop
    return true;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (!CanMoveUnder(parent)) return;
    const Vec3 worldPos = keepWorld ? transform_.Position() : Vec3{};
    const float worldRot = keepWorld ? transform_.RotationZ() : 0.0f;
    MoveUnder(parent, keepWorld, worldPos, worldRot, 0);
}

void Object::SetParentAt(Object* parent, Vec3 worldPosition, float worldRotationZ) {
    if (!CanMoveUnder(parent)) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotationZ(worldRotationZ);
        return;
    }
    // The world rotation given may differ from the one it had: its turn changes whatever the parents.
    MoveUnder(parent, true, worldPosition, worldRotationZ, Transform::kTurned);
}

// The move itself, placing the object at worldPos and worldRot (and its world scale) when keepWorld
// is set; change: what changes of the transform beyond what the move between parents changes.
void Object::MoveUnder(Object* parent, bool keepWorld, Vec3 worldPos, float worldRot, unsigned change) {
    const Vec3 worldScale = keepWorld ? transform_.LossyScale() : Vec3{};
    // Between parents equally active (or none and an active one) no object's activity changes:
    // the subtree is neither walked nor reported.
    const auto activeUnder = [](const Object* p) { return !p || p->activeInHierarchy_; };
    const bool activityMayChange = activeUnder(parent_) != activeUnder(parent);
    const Object* oldParent = parent_;
    auto* before = activityMayChange ? &engine_->TakeActivityList() : nullptr;
    if (before) CollectActivity(*before);

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (before) RefreshActivity();
    engine_->ActivityChanged();
    // Every object below moves with it; a pooled dot moves nothing but itself.
    if (!children_.empty()) {
        engine_->TreeChanged();
        engine_->BumpIndexes(engine_->EveryIndex());
    } else {
        engine_->IndexedObjectChanged(*this);
    }

    if (keepWorld) {
        // Worked out from the new parent, which the move leaves as it is: one change of the
        // transform instead of one for each of its parts.
        const Transform* p = parent_ ? &parent_->transform_ : nullptr;
        transform_.localPosition_ = p ? p->Unplace(worldPos) : worldPos;
        transform_.localRotation_ = NormalizeDegrees(p ? worldRot - p->RotationZ() : worldRot);
        const Vec3 ps = p ? p->LossyScale() : Vec3{1, 1, 1};
        transform_.localScale_ = !p || p->unitScale_ ? worldScale
                                                     : Vec3{SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                                                            SafeDivide(worldScale.z, ps.z)};
    }
    change |= keepWorld ? Transform::KeptAcross(oldParent, parent_) : Transform::kAll;
    transform_.Bump(change);  // Touch, with the bumps of this transform in line
    for (Object* child : children_) child->transform_.Touch(change | Transform::kMoved);
    // Moving under an inactive parent deactivates the subtree, and out of one activates it.
    if (before) ReportActivity(*before);
}

Object* Object::FindChild(const std::string& childName) const {
    // Looks at direct children only; among equal names the first in child order wins.
    for (Object* child : children_)
        if (child->alive_ && child->name == childName) return child;
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // The pointer is moved from on the next line; the reference stays valid because the component
    // itself does not move.
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_->ComponentAttached(c);
}

}  // namespace Platform
