#pragma once
#include <string>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class PoolManager;

// Shows a wall-hit effect at every point the shell reports (Shell::OnPointReach), taken from the
// pool named _name of the PoolManager on its own object and given back when the effect completes.
// It subscribes when created and never unsubscribes: the class-wide signal skips it once its
// object is gone.
class HitWallEffectManager : public Component {
  CAROM_COMPONENT(HitWallEffectManager)
 public:
  const std::string& PoolName() const { return _name; }

 protected:
  void HandleCreate() override;
  void HandleStart() override;

 private:
  void Launch(Vec3 pos);

  std::string _name;
  Ref<PoolManager> _hitEffectPoolManager;
  ScopedConnection _onPointReach;  // a class-wide signal: it outlives the scene
};
