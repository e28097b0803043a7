/*
 * Passes a component's routines on to its engine; stopping does nothing while no object is
 * attached.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace Platform {

void Component::StartRoutine(Routine routine) { GetEngine().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() {
    if (object_) GetEngine().StopRoutines(*this);
}

}  // namespace Platform
