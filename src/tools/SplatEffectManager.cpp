/*
 * Shows a unit's death with two pooled objects: a particle burst at its effect point and a stain
 * at its position. Each is fetched by pool name, posed and launched, and its OnComplete callback
 * hands it back to the pool. PrepareSplat adds the burst pool for a kind of enemy.
 */
#include "tools/SplatEffectManager.h"

#include <stdexcept>

#include "core/math/Quat.h"
#include "core/services/Random.h"
#include "enemies/Enemy.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"
#include "tools/Blotch.h"
#include "tools/SplatEffect.h"
#include "core/registry/Declare.h"

namespace {
// Fetches the component from a pooled object; a pool filled with the wrong prefab throws an error
// naming the pool and the type.
template <class T>
T& Need(PoolObject* pooled, const std::string& name) {
  T* component = pooled->Object()->GetComponent<T>();
  if (!component)
    throw MissingReferenceError(std::string("SplatEffectManager: the pool '") + name + "' holds no " +
                                T::StaticTypeName());
  return *component;
}
}  // namespace

void SplatEffectManager::SplatEffectLaunch(Enemy* enemy) {
  PoolManager* pools = _poolManager.operator->();
  const std::string& name = enemy->SplatEffectName();
  SplatEffect& splat = Need<SplatEffect>(pools->GetObject(name, enemy->EffectPoint(), Quat::Identity()), name);
  splat.Object()->SetRotation(Quat::Euler({-90, 0, 0}));
  // The reference capture binds to the pooled component, not to a local, so it outlives this call.
  splat.OnComplete = [pools, &splat] { pools->ReturnObject(splat.PoolObj()); };
  splat.Launch();
  BlotchEffectManager(enemy);
}

void SplatEffectManager::PrepareSplat(const Enemy& kind) {
  PoolManager* pools = _poolManager.operator->();
  // Kinds that share an effect name share one pool, and a kind without a prefab adds none.
  if (PoolObject* prefab = kind.SplatEffectPrefab(); prefab && !pools->HasPool(kind.SplatEffectName()))
    pools->AddPool(kind.SplatEffectName(), prefab, 3);
}

void SplatEffectManager::BlotchEffectManager(Enemy* enemy) {
  if (_blotchNames.empty()) throw std::invalid_argument("SplatEffectManager: _blotchNames is empty");
  PoolManager* pools = _poolManager.operator->();
  // The upper bound is the last index, 2 for three names; an empty list would make it -1, hence
  // the check above.
  const std::string& name = _blotchNames[Random::Range(0, static_cast<int>(_blotchNames.size()) - 1)];
  PoolObject* pooled = pools->GetObject(name, enemy->Object()->Position(), Quat::Identity());
  Blotch& blotch = Need<Blotch>(pooled, name);
  SceneObject* object = blotch.Object();
  object->SetRotation(Quat::Euler({-90, Random::Range(0.0f, 360.0f), 0}));
  const float s = enemy->BlotchEffectScale();
  object->SetLocalScale({s, s, s});
  blotch.Launch();
  blotch.OnComplete = [pools, object, pooled] {
    // Undoes this enemy's scale so that the object goes back to its pool at normal size.
    object->SetLocalScale({1, 1, 1});
    pools->ReturnObject(pooled);
  };
}

CAROM_DECLARE(SplatEffectManager, d) {
  d.Field("_poolManager", &SplatEffectManager::_poolManager)
      .Field("_blotchNames", &SplatEffectManager::_blotchNames)
      .Operation("SplatEffectLaunch", &SplatEffectManager::SplatEffectLaunch);
}
