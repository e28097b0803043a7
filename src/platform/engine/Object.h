#pragma once
// Scene objects: a name, a tag, an active flag, a place in the tree, a transform and components.
// Objects are owned by the Engine; game code holds plain pointers, which stay valid until the end
// of the frame in which the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

class Component;
class Engine;
class Object;

// Position, z rotation and scale relative to the parent. Rotation is about z only (a 2D game);
// it reads back in [0, 360).
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotationZ() const { return localRotation_; }
    void SetLocalRotationZ(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World placement, composed through the parents. Read inline while it holds: bodies,
    // colliders, sprites and tweens ask for it many times a frame.
    Vec3 Position() const { return positionAt_ == moveVersion_ ? position_ : ComposePosition(); }
    void SetPosition(Vec3 world);
    // The world depth alone: turns are about z only, so x and y stay exactly as they are.
    void SetPositionZ(float worldZ);
    float RotationZ() const { return rotationAt_ == turnVersion_ ? rotation_ : ComposeRotationZ(); }
    void SetRotationZ(float worldDegrees);
    Vec3 LossyScale() const { return scaleAt_ == scaleVersion_ ? scale_ : ComposeLossyScale(); }

    // A point given relative to this transform, in world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Object& GetObject() const { return *owner_; }
    // Bumped at every change of this transform or a parent's, so bodies know when to follow.
    unsigned Version() const { return version_; }

private:
    friend class Object;
    friend class Engine;
    // What a change of this transform's own parts reaches: a move changes its world position,
    // a turn its world rotation, a new scale its world scale; every part of it moves those below
    // it too. So a dot slid or stepped keeps its rotation and scale worked out, and a turning ring
    // its position.
    enum Change : unsigned { kMoved = 1, kTurned = 2, kScaled = 4, kAll = kMoved | kTurned | kScaled };
    void Touch(unsigned change);
    void Bump(unsigned change) {  // this transform's own part of Touch
        version_ = Next(version_);
        if (change & kMoved) moveVersion_ = Next(moveVersion_);
        if (change & kTurned) turnVersion_ = Next(turnVersion_);
        if (change & kScaled) scaleVersion_ = Next(scaleVersion_);
    }
    // What a move from one parent to another, keeping the world placement, changes of it.
    static unsigned KeptAcross(const Object* from, const Object* to);
    Object* owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;  // any change
    unsigned moveVersion_ = 0, turnVersion_ = 0, scaleVersion_ = 0;  // changes of each world part
    // The world placement as of the versions it was worked out at: composing it goes through every
    // parent (a rotation each), and bodies, colliders and tweens ask for it every frame. Position
    // follows moveVersion_, rotation and both turns turnVersion_, scale scaleVersion_.
    static constexpr unsigned kStale = ~0u;
    // Past kStale a version wraps to 0: a cached placement is never taken for the new version.
    static unsigned Next(unsigned version) { return version + 1 == kStale ? 0 : version + 1; }
    mutable unsigned positionAt_ = kStale, rotationAt_ = kStale, scaleAt_ = kStale;
    mutable Vec3 position_;
    mutable float rotation_ = 0;
    mutable Vec3 scale_;
    mutable bool unitScale_ = false;  // scale_ is (1, 1, 1)
    // The cosine and sine of the world rotation and of its opposite, for points turned into and
    // out of this transform (children are placed through them).
    struct Turn {
        unsigned at = kStale;
        float c = 1, s = 0;
    };
    mutable Turn turn_, unturn_;
    bool PlacementKept(const Turn& turn) const {
        return positionAt_ == moveVersion_ && scaleAt_ == scaleVersion_ && turn.at == turnVersion_;
    }
    void KeepPlacement(Turn& turn, bool opposite) const;
    Vec3 Placed(Vec3 local) const;  // TransformPoint, from a placement known to be kept
    Vec3 Unplace(Vec3 world) const;  // InverseTransformPoint
    Vec3 Unplaced(Vec3 world) const;  // the same from a placement known to be kept
    void SetPositionAnew(Vec3 world);  // SetPosition, for every case
    Vec3 ComposePosition() const;
    Vec3 ComposePositionAnew() const;  // after the parent's placement or turn changed
    float ComposeRotationZ() const;
    Vec3 ComposeLossyScale() const;
};

class Object {
public:
    std::string name;
    std::string tag;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and under active parents, and not destroyed.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs activation or deactivation calls on every object of the subtree whose state changes.
    void SetActive(bool active);
    bool Alive() const { return alive_; }

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // Moves the object under a new parent (nullptr: the scene root), keeping its world placement
    // when keepWorld is set.
    void SetParent(Object* parent, bool keepWorld = true);
    // Moves the object under a new parent keeping its world scale, placed at a world position and
    // rotation: the same as SetParent, SetPosition and SetRotationZ in turn, with one change of the
    // transform instead of three (a dot put back into its pool).
    void SetParentAt(Object* parent, Vec3 worldPosition, float worldRotationZ);
    // A direct child by name (inactive ones too).
    Object* FindChild(const std::string& childName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    // Components of type T on this object and its descendants, in tree order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Object* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Kept when a scene is loaded.
    void SetSurvivesSceneLoad(bool survives) { survivesLoad_ = survives; }
    bool SurvivesSceneLoad() const { return survivesLoad_; }

    Engine& GetEngine() const { return *engine_; }
    std::uint64_t CreationOrder() const { return order_; }

private:
    friend class Engine;
    friend class Transform;
    Object(Engine& engine, std::string objectName, std::uint64_t order);
    void Attach(std::unique_ptr<Component> component);
    bool CanMoveUnder(const Object* parent) const;
    void MoveUnder(Object* parent, bool keepWorld, Vec3 worldPos, float worldRot, unsigned change);
    void CollectActivity(std::vector<std::pair<Object*, bool>>& out) const;
    void ReportActivity(std::vector<std::pair<Object*, bool>>& before);

    Engine* engine_;
    std::uint64_t order_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool alive_ = true;
    // ActiveInHierarchy, kept up to date for the subtree whenever an object is switched, moved or
    // killed: it is asked for every object many times a frame.
    void RefreshActivity();
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    Object* parent_ = nullptr;
    // The engine's type indexes this object has components in, a bit each (the 64th and later
    // share the last bit): their versions follow its changes.
    std::uint64_t indexedIn_ = 0;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Platform
