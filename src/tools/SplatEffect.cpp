#include "tools/SplatEffect.h"

#include "core/render/ParticleEffect.h"
#include "services/PoolObject.h"
#include "core/registry/Declare.h"

void SplatEffect::Launch() {
  _particleSystem->Play();
  StartRoutine(EndAwait());
}

PoolObject* SplatEffect::PoolObj() const { return _poolObj.operator->(); }

Routine SplatEffect::EndAwait() {
  co_await WaitSeconds{kLifeTime};
  if (OnComplete) {
    // Held in a local: the callback switches this object off, which ends this routine.
    auto complete = OnComplete;
    complete();
  }
}

CAROM_DECLARE(SplatEffect, d) {
  d.Required("_particleSystem", &SplatEffect::_particleSystem)
      .Field("_poolObj", &SplatEffect::_poolObj)
      .Operation("Launch", &SplatEffect::Launch);
}
