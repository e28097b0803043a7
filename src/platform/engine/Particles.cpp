#include "platform/engine/Particles.h"

namespace Platform {

void Particles::Update(float /*dt*/) {}

}  // namespace Platform
