/*
 * Forwards a component's calls to its object and, through it, to the engine. Only IsActive and
 * StopAllRoutines may be called while the component belongs to no object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace Platform {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

Engine& Component::GetEngine() const { return object_->GetEngine(); }

bool Component::IsActive() const { return object_ && object_->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) { GetEngine().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() {
    if (object_) GetEngine().StopRoutines(*this);
}

}  // namespace Platform
