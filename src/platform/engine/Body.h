#pragma once
// A physics body on an object. Dynamic bodies are moved by impulses and contacts and write their
// pose back to the transform after each step; kinematic bodies follow their transform (moved by
// velocity over the step, so they sweep and a fast dot cannot slip through them). A dynamic body
// jumps to its transform when game code moves it; either kind jumps at activation, after Snap()
// or a change of kind, and a kinematic one when its move is too long to sweep in one step.
//
// Mass is set directly (default 1, no drag): an impulse of (0, 50) gives 50 units/s. Dynamic
// bodies are bullets (continuous collision) and do not spin.
//
// The Box2D body is made at the first activation and disabled while the object is inactive, so
// copies of a template make their own.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
struct b2Vec2;

namespace Platform {

class CircleCollider;
class Object;
class Physics;

enum class BodyType : std::uint8_t { Dynamic, Kinematic };

class Body : public ComponentOf<Body> {
public:
    Body() = default;
    explicit Body(BodyType type) : type_(type) {}
    // Settings and pending velocity only: a copy makes its own Box2D body.
    Body(const Body& other);
    ~Body() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float Mass() const { return mass_; }
    void SetMass(float mass);  // ignored unless > 0
    float Drag() const { return drag_; }
    void SetDrag(float drag);

    // World units per second. Setting it or adding an impulse acts on dynamic bodies; a kinematic
    // body's velocity is whatever following its transform takes.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    void AddImpulse(Vec2 impulse);

    // Where the physics world has the body (its object's position until the body exists).
    Vec2 Position() const;

    // The next step puts the body where its transform is, without sweeping the way between.
    void Snap() { snap_ = true; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // For the physics step: where a kinematic body's object sits, as its parent's world placement
    // and its own local one. Sweeping between two of these turns along the parent's arc instead
    // of cutting across it.
    struct Placement {
        const Object* parent = nullptr;
        Vec2 parentPosition;
        float parentRotation = 0;
        Vec2 parentScale{1, 1};
        Vec2 localPosition;
        float localRotation = 0;
    };

private:
    friend class Physics;
    friend class CircleCollider;

    void EnsureBody();
    void ReleaseBody();
    // A kinematic body moved while nothing can meet, or a dynamic one with nothing to step, keeps
    // its pose here instead of in Box2D, so the broad phase is not updated every step; the pose
    // reaches Box2D, unchanged, before anything could read it there (a world step that moves the
    // body, a fixture made or reshaped, a change of kind, deactivation of a body with fixtures).
    b2Vec2 PoseCentre() const;
    b2Vec2 SweepCentre() const;  // the centre Box2D steps from (our bodies' mass sits at the origin)
    float PoseAngle() const;
    void DeferPose(b2Vec2 centre, float angle);
    void SettlePose();
    // Whether a world step would leave this body's pose as it is (nothing to step, see
    // PhysicsMath::NothingToStep), so that its deferred pose can wait through the step.
    bool KeepsPoseThroughStep() const;
    // Its object's world turn in degrees, as Transform::RotationZ() gives it. The world turn is
    // the parent's world turn and the object's own put together, so the same two give the same
    // turn: waiting dots slide along every frame and never turn.
    float WorldTurn() {
        const Transform& t = GetTransform();
        const Object* parent = GetObject().Parent();
        // Compared by their bits: a zero's sign counts.
        const std::uint32_t from[2] = {FloatBits(parent ? parent->GetTransform().RotationZ() : 0.0f),
                                       FloatBits(t.LocalRotationZ())};
        if (!turnKnown_ || parent != turnParent_ || from[0] != turnFrom_[0] || from[1] != turnFrom_[1]) {
            turn_ = t.RotationZ();
            turnKnown_ = true;
            turnParent_ = parent;
            turnFrom_[0] = from[0];
            turnFrom_[1] = from[1];
        }
        return turn_;
    }
    // A kinematic body is driven to a pose (degrees) over h seconds by velocity; alone (nothing
    // can meet it) it is moved there as the world's step would move it, its pose kept in ours.
    // Out of reach (no dynamic body can meet it within the step), one moving too fast to count
    // towards sleep is moved the same way and sleeps in Box2D meanwhile, so the world's step solves
    // nothing for it; its velocity is kept here while Box2D's is zero.
    void DriveTo(Vec2 position, float degrees, float h, bool alone, bool outOfReach);
    void MoveAsStepped(float h);
    // A dynamic body with nothing to meet, moved as Box2D's step moves a body alone in its island:
    // velocity integrated, limited, then the pose, which waits in our fields. It can be when the
    // step keeps it awake and no zero's sign in its pose is left for Box2D to change.
    bool CanStepAlone(float h) const;
    void StepAlone(float h);
    void Wake();  // from sleeping out of reach
    void ApplyMass();
    void RehostColliders(Object& object);

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    Vec2 pendingVelocity_;  // until the Box2D body exists

    b2Body* body_ = nullptr;
    std::vector<CircleCollider*> colliders_;  // fixtures on this body
    unsigned version_ = 0;                    // transform version the body last matched
    bool snap_ = true;
    bool activated_ = false;  // since it was added (a copy starts anew)
    // A dynamic body whose Box2D position is its transform's at version_: a step that moves
    // nothing has no pose to write back.
    bool atPose_ = false;
    Placement from_, to_;                     // kinematic sweep of the current step
    // to_ less from_ (turns the short way), so each sample along the sweep is a multiply-add.
    Placement way_;
    // The transform version to_ was read at, while to_ is the transform's own placement (not
    // flattened): the step's end takes it again as the next start instead of reading it again.
    unsigned toAt_ = ~0u;
    bool poseDeferred_ = false;
    bool placeAt_ = false;  // a jump of this step, placed once the step knows whether anything can meet
    bool outOfReach_ = false;   // of every body that could meet it, for this step
    float travel_ = 0;          // how far a kinematic body's sweep of this step can take it
    bool asleepAlone_ = false;  // asleep in Box2D while it moves out of reach, its velocity in ours
    float aloneVelocity_[2] = {0, 0};
    float deferredCentre_[2] = {0, 0};
    float deferredAngle_ = 0;
    // The last world turn and what it came from: the parent and its world turn, and the object's
    // own turn, as bits.
    bool turnKnown_ = false;
    const Object* turnParent_ = nullptr;
    std::uint32_t turnFrom_[2] = {0, 0};
    float turn_ = 0;
};

}  // namespace Platform
