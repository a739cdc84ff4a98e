#include "shell/HitWallEffectManager.h"

#include <stdexcept>

#include "core/registry/Declare.h"
#include "services/PoolManager.h"
#include "shell/HitWallEffect.h"
#include "shell/Shell.h"

CAROM_DECLARE(HitWallEffectManager, d) { d.Field("_name", &HitWallEffectManager::_name); }

void HitWallEffectManager::OnCreate() { Shell::OnPointReach.Subscribe(this, &HitWallEffectManager::Launch); }

void HitWallEffectManager::OnStart() { _hitEffectPoolManager = Object()->GetComponent<PoolManager>(); }

void HitWallEffectManager::Launch(Vec3 pos) {
  ::PoolObject* pooled = _hitEffectPoolManager->GetObject(_name, pos, Quat::Identity());
  SceneObject* object = pooled->Object();
  HitWallEffect* effect = object->GetComponent<HitWallEffect>();
  if (!effect) throw std::runtime_error("pool \"" + _name + "\" holds " + object->Path() + ", which has no HitWallEffect");
  effect->Launch();
  Ref<PoolManager> manager = _hitEffectPoolManager;
  Ref<::PoolObject> back(pooled);
  effect->OnComplete = [manager, back] {
    if (::PoolObject* p = back.Get()) manager->ReturnObject(p);
  };
}
