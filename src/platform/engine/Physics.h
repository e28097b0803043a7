#pragma once
// 2D physics on Box2D. Steps with the game clock; contacts gathered in the step are delivered to
// both sides after it.
#include <memory>

#include "platform/engine/Math.h"

namespace Platform {

class Engine;

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One step of dt game seconds: transforms to bodies, the step, poses back, then contacts.
    void Step(float dt);

    Vec2 Gravity() const { return gravity_; }
    void SetGravity(Vec2 g) { gravity_ = g; }

private:
    Engine& engine_;
    Vec2 gravity_{0, -9.81f};
};

}  // namespace Platform
