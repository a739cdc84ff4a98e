/*
 * Spawns the wave's units and takes them back. Each Spawn routine draws a kind, places a pooled
 * unit, waits out the cooldown and starts the next routine, while _coroutine names whichever
 * routine is pending. A freeze swaps that routine for a wait that resumes spawning afterwards. A
 * unit leaves play either through KillingEnemy or through EnemyReachFinish; both drop the OnDead
 * subscription and return it to its pool. GameEnd stops spawning, but units still on the field go
 * on being handled.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/math/Quat.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Collider.h"
#include "core/services/Random.h"
#include "core/ui/Canvas.h"
#include "core/navigation/NavMeshAgent.h"
#include "enemies/Enemy.h"
#include "enemies/NavMeshBaker.h"
#include "flow/GameProcessManager.h"
#include "services/PoolManager.h"
#include "shell/TriggerEnemy.h"
#include "tools/FrostManager.h"
#include "tools/SplatEffectManager.h"
#include "core/registry/Declare.h"

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
// Removing the first match is enough: names are checked with Holds before they join the draw, so
// none is listed twice.
void Drop(std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void EnemyManager::HandleCreate() {
  if (FrostManager* frost = _frostManager.Get()) _onFrost = frost->OnFrost.Subscribe(this, &EnemyManager::Frosted);
  _onReachFinish = _triggerEnemy->OnTrigger.Subscribe(this, &EnemyManager::EnemyReachFinish);
  // The draw starts with the small unit alone; the others join as their count-downs run out.
  _enemyTypes.push_back(_small);
}

void EnemyManager::HandleStart() { ReadLevel(); }

void EnemyManager::ReadLevel() {
  // Both HandleStart and StartSpawn come through here, in either order. A second pass would append
  // the rates and spawn areas again.
  if (_levelRead) return;
  _levelRead = true;
  _levelParams = _levelManager->LevelParrams();
  _midEnemyRate = _levelParams.MidEnemyRate;
  _bigEnemyRate = _levelParams.HardEnemyRate;
  for (const ExtraKind& extra : _levelParams.ExtraKinds) {
    // Pushed for share kinds as well, although they never use it, so that _extraRates and
    // ExtraKinds keep the same indices.
    _extraRates.push_back(extra.Rate);
    _hasShares = _hasShares || extra.ByShare();
  }
  PrepareKinds();
  for (const Ref<SceneObject>& area : _spawnAreas) {
    Collider* collider = area->GetComponent<Collider>();
    if (!collider) throw MissingReferenceError("EnemyManager: spawn area '" + area->Path() + "' has no collider");
    _bounds.push_back(collider->WorldBounds());
  }
}

// Done while the level is read, so that pools, splats and walking surfaces are ready before the
// first unit of a further kind is drawn.
void EnemyManager::PrepareKinds() {
  for (const ExtraKind& extra : _levelParams.ExtraKinds) {
    Enemy* unit = extra.Kind.Unit();
    if (!unit) throw MissingReferenceError("EnemyManager: the kind '" + extra.Kind.Name + "' has no template");
    _poolManager->AddPool(extra.Kind.Name, unit->PoolObj(), 4);
    if (_splatEffectManager.IsSet()) _splatEffectManager->PrepareSplat(*unit);
    if (NavMeshAgent* agent = extra.Kind.Agent()) NavMeshBaker::PrepareSurface(*agent);
  }
}

void EnemyManager::StartSpawn() {
  // A call made before this component's first-frame start (from another's creation or start)
  // still finds the level read.
  ReadLevel();
  SpawnNext();
}

Routine EnemyManager::Spawn() {
  const std::string unit = GetRandomUnit();
  const Vec3 point = GetSpawnPoint();
  Enemy* enemy = _poolManager->GetObject(unit, point, Quat::Identity())->Object()->GetComponent<Enemy>();
  if (!enemy) throw MissingReferenceError("EnemyManager: the pool '" + unit + "' holds no Enemy");
  // One subscription per life: whichever way the unit leaves play removes it, or a reused unit
  // would report its next death twice.
  enemy->OnDead.Subscribe(this, &EnemyManager::KillingEnemy);
  enemy->Initial(_targetArea.Get(), _canvasHPbar->Object());
  ++_kindCounts[enemy->KindName()].spawned;
  OnSpawn.Raise(enemy);
  // The cooldown follows the spawn, so the first unit appears without a wait.
  co_await WaitSeconds{_levelParams.Cooldown};
  SpawnNext();
}

void EnemyManager::SpawnNext() {
  // A spawn that fails in its first step (a unit with no pool) ends spawning: the handle must not
  // keep naming the routine that was running when it started.
  _coroutine = {};
  _coroutine = StartRoutine(Spawn());
}

// Lays the shares end to end along 0..1 and returns the kind whose stretch holds the draw. With
// shares 0.2 and 0.3, a draw of 0.1 gives the first, 0.4 the second, and 0.7 gives null, which
// leaves the spawn to the rate draw.
const std::string* EnemyManager::ShareKindDrawn() {
  // A row without shares draws nothing here, so its spawns keep their sequence of draws.
  if (!_hasShares) return nullptr;
  const float draw = Random::Range(0.0f, 1.0f);
  float edge = 0;
  for (const ExtraKind& extra : _levelParams.ExtraKinds) {
    if (!extra.ByShare()) continue;
    edge += extra.Share;
    // Once the shares add up to 1 the second test takes the kind even for a draw of exactly 1.
    if (draw < edge || edge >= 1.0f) return &extra.Kind.Name;
  }
  return nullptr;
}

std::string EnemyManager::GetRandomUnit() {
  // A spawn drawn by share returns early, so it moves no count-down.
  if (const std::string* shareKind = ShareKindDrawn()) {
    curentUnit = *shareKind;
    return curentUnit;
  }
  // The upper bound is the last index, so the integer Range has to include both ends; with one
  // entry the result is 0.
  const int index = Random::Range(0, static_cast<int>(_enemyTypes.size()) - 1);
  curentUnit = _enemyTypes[index];
  // Only small units advance the count-downs. With MidEnemyRate 3, the third small unit brings the
  // counter to 0 and _mid joins the draw. It stays listed, with the counter running below 0, until
  // it is drawn; then it is dropped and the counter returns to 3.
  if (curentUnit == _small) {
    _midEnemyRate -= 1;
    _bigEnemyRate -= 1;
    if (_levelParams.UseMidEnemy && _midEnemyRate <= 0 && !Holds(_enemyTypes, _mid)) _enemyTypes.push_back(_mid);
    if (_levelParams.UseHardEnemy && _bigEnemyRate <= 0 && !Holds(_enemyTypes, _big)) _enemyTypes.push_back(_big);
    for (size_t i = 0; i < _extraRates.size(); ++i) {
      if (_levelParams.ExtraKinds[i].ByShare()) continue;
      const std::string& name = _levelParams.ExtraKinds[i].Kind.Name;
      // The decrement stands first in the condition so that it happens on every small unit, even
      // when the kind is already listed.
      if (--_extraRates[i] <= 0 && !Holds(_enemyTypes, name)) _enemyTypes.push_back(name);
    }
  } else if (curentUnit == _mid) {
    Drop(_enemyTypes, _mid);
    _midEnemyRate = _levelParams.MidEnemyRate;
  } else if (curentUnit == _big) {
    Drop(_enemyTypes, _big);
    _bigEnemyRate = _levelParams.HardEnemyRate;
  } else {
    // Neither small, mid nor big, so it is a further kind that joined by rate: take it out of the
    // draw and restart its own count-down.
    for (size_t i = 0; i < _extraRates.size(); ++i)
      if (!_levelParams.ExtraKinds[i].ByShare() && _levelParams.ExtraKinds[i].Kind.Name == curentUnit) {
        Drop(_enemyTypes, curentUnit);
        _extraRates[i] = _levelParams.ExtraKinds[i].Rate;
      }
  }
  return curentUnit;
}

Vec3 EnemyManager::GetSpawnPoint() {
  if (_bounds.empty()) throw std::logic_error("EnemyManager: no spawn areas");
  const Bounds& area = _bounds[Random::Range(0, static_cast<int>(_bounds.size()) - 1)];
  const float x = Random::Range(area.Min.x, area.Max.x);
  const float z = Random::Range(area.Min.z, area.Max.z);
  return {x, 0, z};
}

void EnemyManager::GiveBack(Enemy* enemy) { _poolManager->ReturnObject(enemy->PoolObj()); }

// Unsubscribes first, then launches the splat while the unit is still out of its pool, and only
// then gives it back. After GameEnd the splat and the return still happen, but the kill no longer
// counts or earns points.
void EnemyManager::KillingEnemy(Enemy* enemy) {
  enemy->OnDead.Unsubscribe(this, &EnemyManager::KillingEnemy);
  if (_splatEffectManager.IsSet()) _splatEffectManager->SplatEffectLaunch(enemy);
  GiveBack(enemy);
  if (!_isGameEnd) {
    // The unit is read here after its return, so the pool has to keep the object alive.
    ++_kindCounts[enemy->KindName()].killed;
    OnEncreasePoints.Raise(enemy->Points());
  }
}

void EnemyManager::EnemyReachFinish(Enemy* enemy) {
  enemy->OnDead.Unsubscribe(this, &EnemyManager::KillingEnemy);
  // Counts arrivals, not damage: a unit with a keep damage of 2 adds 1 here and raises
  // OnEnemyReachFinish twice.
  ++_kindCounts[enemy->KindName()].keepHits;
  GiveBack(enemy);
  // A kind may cost the keep more than one hit point: one report per point.
  for (int i = 0; i < enemy->KeepDamage(); ++i) OnEnemyReachFinish.Raise();
}

void EnemyManager::StopSpawn() {
  if (FrostManager* frost = _frostManager.Get()) frost->StopUnfrost();
  // The handle may name a running Spawn or the wait after a freeze, so this cancels either one.
  if (!_coroutine.IsNone()) {
    StopRoutine(_coroutine);
    _coroutine = {};
  }
}

void EnemyManager::Frosted(float duration) {
  // Also cancels the wait of an earlier freeze, so a second freeze starts its full duration anew
  // instead of letting the first one resume spawning early.
  StopSpawn();
  _coroutine = StartRoutine(Unfrosted(duration));
}

Routine EnemyManager::Unfrosted(float duration) {
  co_await WaitSeconds{duration};
  StartSpawn();
}

void EnemyManager::GameEnd() {
  if (FrostManager* frost = _frostManager.Get()) {
    // Disconnected so that a later freeze cannot start a new wait, whose end would set spawning
    // going again.
    _onFrost.Disconnect();
    frost->StopUnfrost();
  }
  StopSpawn();
  _isGameEnd = true;
}

PoolManager* EnemyManager::Pools() const { return _poolManager.Get(); }
BoxCollider* EnemyManager::TargetArea() const { return _targetArea.Get(); }
Canvas* EnemyManager::BarCanvas() const { return _canvasHPbar.Get(); }

CAROM_DECLARE(EnemyManager, d) {
  d.Field("_spawnAreas", &EnemyManager::_spawnAreas)
      .Field("_targetArea", &EnemyManager::_targetArea)
      .Field("_poolManager", &EnemyManager::_poolManager)
      .Required("_levelManager", &EnemyManager::_levelManager)
      .Field("_canvasHPbar", &EnemyManager::_canvasHPbar)
      .Field("_frostManager", &EnemyManager::_frostManager)
      .Field("_splatEffectManager", &EnemyManager::_splatEffectManager)
      .Required("_triggerEnemy", &EnemyManager::_triggerEnemy)
      .Field("_small", &EnemyManager::_small)
      .Field("_mid", &EnemyManager::_mid)
      .Field("_big", &EnemyManager::_big)
      .Field("OnEncreasePoints", &EnemyManager::OnEncreasePoints)
      .Field("OnEnemyReachFinish", &EnemyManager::OnEnemyReachFinish)
      .Operation("StartSpawn", &EnemyManager::StartSpawn)
      .Operation("StopSpawn", &EnemyManager::StopSpawn)
      .Operation("GameEnd", &EnemyManager::GameEnd);
}
