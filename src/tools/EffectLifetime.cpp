/*
 * Starts a timed routine at creation that destroys the whole scene object, not just this
 * component.
 */
#include "tools/EffectLifetime.h"

#include "core/scene/Runtime.h"
#include "core/registry/Declare.h"

void EffectLifetime::HandleCreate() { StartRoutine(RemoveLater()); }

Routine EffectLifetime::RemoveLater() {
  co_await WaitSeconds{_lifetime};
  Runtime::Current().Destroy(Object());
}

CAROM_DECLARE(EffectLifetime, d) { d.Field("_lifetime", &EffectLifetime::_lifetime); }
