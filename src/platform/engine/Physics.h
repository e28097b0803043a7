#pragma once
// 2D physics on Box2D. Steps with the game clock; contacts gathered in the step are delivered to
// both sides after it, because Box2D forbids changing the world inside its callbacks.
//
// One step: transforms the game changed move their bodies (kinematic ones by velocity, so that
// they sweep and nothing passes through them), the world steps (in several parts when a move
// would exceed Box2D's per-step limit), dynamic bodies write their pose back, then the contacts
// that began are delivered: each side's components get OnContact(other object) once. A side is
// skipped when an earlier call of the same delivery has deactivated either object or taken
// either collider out of the world (disabled it, even if it enabled it again).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

class b2Body;
class b2World;

namespace Platform {

class Body;
class CircleCollider;
class Engine;

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One step of dt game seconds: transforms to bodies, the step, poses back, then contacts.
    void Step(float dt);

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);

    // Whether a dynamic body is moving (awake), so that the next step would change something.
    bool AnyAwake() const;

    // How many world steps the last Step took (more than one when something moved far).
    int LastSubsteps() const { return lastSubsteps_; }

    // Longest move of a body in one world step; Box2D clamps at 2 units, we stay well below.
    static constexpr float kMaxMovePerSubstep = 1.0f;
    // A kinematic move that would need more parts than this is a jump, not a sweep.
    static constexpr int kMaxSubsteps = 16;

private:
    friend class Body;
    friend class CircleCollider;
    class ContactRecorder;
    struct PendingContact {
        CircleCollider* a;
        CircleCollider* b;
    };

    b2World& World() { return *world_; }
    // Box2D looks for new pairs at the start of its next step after a body is placed, a fixture
    // made or a body enabled; every such call of ours says so here, so that a step of no time
    // that would have nothing to do can be left out.
    void NotePairsToFind() { pairsToFind_ = true; }
    void AddBody(Body& body);
    void RemoveBody(Body& body);
    void AddCollider(CircleCollider& collider);
    void RemoveCollider(CircleCollider& collider);
    void RecordContact(CircleCollider* a, CircleCollider* b);
    void DeliverContacts();
    bool Deliverable(const PendingContact& c) const;
    struct Reach;
    // Marks the kinematic bodies no dynamic body with fixtures can reach within this step.
    void FindOutOfReach(float dt, int parts);
    // The marks of the kinematic bodies and of these dynamic ones, for dynamic bodies that move at
    // most travel in the step; whether every body is out of reach. With allOrNone the marks are of
    // use only when it is so.
    bool MarkOutOfReach(const Reach* meeters, std::size_t count, float travel, bool allOrNone);
    // One world step of h seconds, or the same moves made here when every body moves alone.
    void StepWorld(float h);

    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    std::vector<Body*> bodies_;               // bodies with a Box2D body
    std::vector<Reach> kinematics_;           // this step's enabled kinematic bodies
    std::vector<CircleCollider*> colliders_;  // colliders with a fixture
    std::vector<PendingContact> contacts_;
    int lastSubsteps_ = 0;
    bool stepping_ = false;
    bool pairsToFind_ = true;
};

}  // namespace Platform
