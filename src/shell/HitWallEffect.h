#pragma once
#include <functional>

#include "core/render/ParticleEffect.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

// A pooled puff shown where the shell reached a wall or hit a tool. Launch plays it and, _duration
// seconds of scaled time later, calls OnComplete (the manager uses it to give the object back to
// its pool). Switching the object off ends a wait in progress.
class HitWallEffect : public Component {
  CAROM_COMPONENT(HitWallEffect)
 public:
  // One callback slot, not a signal: assigning replaces the earlier callback.
  std::function<void()> OnComplete;

  void Launch();

  ParticleEffect* ParticleSystem() const { return _particleSystem.Get(); }
  float Duration() const { return _duration; }

 private:
  Routine WaitComplete();

  Ref<ParticleEffect> _particleSystem;
  float _duration = 1.0f;
};
