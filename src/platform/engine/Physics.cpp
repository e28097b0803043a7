#include "platform/engine/Physics.h"

namespace Platform {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::Step(float /*dt*/) {}

}  // namespace Platform
