#pragma once
#include <functional>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class ParticleEffect;
class PoolObject;

// A pooled death burst. Launch plays the particle effect and, 2 seconds of scaled time later,
// calls OnComplete (the manager gives the object back to its pool there).
class SplatEffect : public Component {
  CAROM_COMPONENT(SplatEffect)
 public:
  static constexpr float kLifeTime = 2.0f;

  // One callback slot: assigning replaces the earlier one.
  std::function<void()> OnComplete;

  void Launch();
  PoolObject* PoolObj() const;

 private:
  // Scene fields.
  Ref<ParticleEffect> _particleSystem;
  Ref<PoolObject> _poolObj;

  Routine EndAwait();
};
