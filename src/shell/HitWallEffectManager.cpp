#include "shell/HitWallEffectManager.h"

#include <stdexcept>

#include "core/registry/Declare.h"
#include "services/PoolManager.h"
#include "shell/HitWallEffect.h"
#include "shell/Shell.h"

CAROM_DECLARE(HitWallEffectManager, d) { d.Field("_name", &HitWallEffectManager::_name); }

void HitWallEffectManager::HandleCreate() {
  _onPointReach = Shell::OnPointReach.Subscribe(this, &HitWallEffectManager::Launch);
}

void HitWallEffectManager::HandleStart() { _hitEffectPoolManager = Object()->GetComponent<PoolManager>(); }

void HitWallEffectManager::Launch(Vec3 pos) {
  ::PoolObject* pooled = _hitEffectPoolManager->GetObject(_name, pos, Quat::Identity());
  SceneObject* object = pooled->Object();
  HitWallEffect* effect = object->GetComponent<HitWallEffect>();
  if (!effect) throw std::runtime_error("pool \"" + _name + "\" holds " + object->Path() + ", which has no HitWallEffect");
  effect->Launch();
  // The effect calls back from its own object, which carries the pool record: while the callback
  // runs, `pooled` lives, and its pool is the one it came from. One pointer keeps the callback
  // inside std::function's own storage, so a hit allocates nothing.
  effect->OnComplete = [pooled] { pooled->ReturnInPool(); };
}
