#include "shell/HitWallEffect.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(HitWallEffect, d) {
  d.Required("_particleSystem", &HitWallEffect::_particleSystem)
      .Field("_duration", &HitWallEffect::_duration)
      .Operation("Launch", &HitWallEffect::Launch);
}

void HitWallEffect::Launch() {
  _particleSystem->Play();
  StartRoutine(WaitComplete());
}

Routine HitWallEffect::WaitComplete() {
  co_await WaitSeconds{_duration};
  if (OnComplete) {
    // Held in a local: the callback may switch this object off, which ends this routine.
    auto complete = OnComplete;
    complete();
  }
}
