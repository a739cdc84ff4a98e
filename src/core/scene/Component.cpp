/*
 * Turns changes of the enabled flag into the runtime's enable and disable steps, and passes
 * routine calls to the scheduler of the object's runtime with this component as owner.
 */
#include "core/scene/Component.h"

#include "core/scene/Runtime.h"
#include "core/routine/RoutineScheduler.h"

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Here only the flag changes, with no step run: the object is missing, unborn or inactive, or
  // the component is destroyed.
  if (!_object || !_object->IsBorn() || !_object->ActiveInHierarchy() || _destroyed) return;
  Runtime& rt = _object->Host();
  if (enabled)
    rt.EnableStep(this);
  else
    rt.DisableStep(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_object || !_object->ActiveInHierarchy())
    throw std::runtime_error(std::string("cannot start a routine on ") + TypeName() + ": its object is switched off");
  return _object->Host().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (_object) _object->Host().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (_object) _object->Host().Routines().StopAll(*this);
}
