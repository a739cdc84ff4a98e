#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/physics/Bounds.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"
#include "flow/LevelParrams.h"

class BoxCollider;
class Canvas;
class Enemy;
class FrostManager;
class GameProcessManager;
class PoolManager;
class SplatEffectManager;
class TriggerEnemy;

// Runs the wave of one level scene. StartSpawn spawns one unit at once and then one more every
// Cooldown seconds: a unit kind drawn from the eligible kinds (mid and big join after a number of
// small units), taken from the pool of that name at a random point of a spawn area and sent
// walking to the keep. Killed units go back to their pool and, while the wave runs, raise
// OnEncreasePoints with their points; units that reach the keep's trigger go back and raise
// OnEnemyReachFinish. A freeze pauses spawning for its duration and then spawns at once; GameEnd
// stops spawning for good.
//
// Further kinds join through the row's ExtraKinds, each with a count-down of its own that falls
// with every small unit, like the mid and big units' (they join the draw after mid and big), or
// with a share of all spawns: a spawn first draws a number in 0..1, and the share kinds, in row
// order, take it by their shares; what none takes goes to the count-down draw. Their pools, splats
// and walkable surfaces are made from their templates when the level is read.
//
// Random draws per spawn, from the shared generator, in this order: the share draw (only in a row
// with share kinds), unit index (unless a share kind took the spawn), area index, x, z.
class EnemyManager : public Component {
  CAROM_COMPONENT(EnemyManager)
 public:
  Signal<int> OnEncreasePoints;
  Signal<> OnEnemyReachFinish;

  // Starts spawning; the first unit spawns inside this call.
  void StartSpawn();
  // Cancels a pending thaw wait and stops the spawner's routine.
  void StopSpawn();
  // Ends the wave for the spawner: no more spawns, kills raise no points.
  void GameEnd();

  // Run-time state, for tests and the HUD.
  const std::vector<std::string>& EnemyTypes() const { return _enemyTypes; }
  const std::string& CurentUnit() const { return curentUnit; }
  const std::vector<Bounds>& SpawnBounds() const { return _bounds; }
  int MidEnemyRate() const { return _midEnemyRate; }
  int BigEnemyRate() const { return _bigEnemyRate; }
  // The count-down of the row's i-th extra kind.
  int ExtraKindRate(size_t i) const { return _extraRates.at(i); }
  // Raised with every unit right after it has been placed and sent walking.
  Signal<Enemy*> OnSpawn;
  // Per kind name, over this wave: units spawned, killed while the wave ran (the kills that
  // score) and units that reached the keep.
  struct KindCount {
    int spawned = 0;
    int killed = 0;
    int keepHits = 0;
  };
  const std::map<std::string, KindCount>& KindCounts() const { return _kindCounts; }
  bool IsGameEnd() const { return _isGameEnd; }
  PoolManager* Pools() const;
  BoxCollider* TargetArea() const;
  Canvas* BarCanvas() const;
  bool IsSpawning() const { return !_coroutine.IsNone(); }

 protected:
  void HandleCreate() override;
  void HandleStart() override;

 private:
  // Scene fields.
  std::vector<Ref<SceneObject>> _spawnAreas;  // each carries a collider whose world box is the area
  Ref<BoxCollider> _targetArea;
  Ref<PoolManager> _poolManager;
  Ref<GameProcessManager> _levelManager;
  Ref<Canvas> _canvasHPbar;
  // The freeze controller: its freezes pause spawning. A level without one has no freezes.
  Ref<FrostManager> _frostManager;
  Ref<SplatEffectManager> _splatEffectManager;  // unset: deaths leave no marks
  Ref<TriggerEnemy> _triggerEnemy;
  std::string _small = "Small";
  std::string _mid = "Mid";
  std::string _big = "Big";

  Routine Spawn();
  void SpawnNext();
  Routine Unfrosted(float duration);
  void Frosted(float duration);
  std::string GetRandomUnit();
  const std::string* ShareKindDrawn();
  Vec3 GetSpawnPoint();
  void EnemyReachFinish(Enemy* enemy);
  void KillingEnemy(Enemy* enemy);
  void GiveBack(Enemy* enemy);
  void ReadLevel();
  void PrepareKinds();

  std::vector<Bounds> _bounds;
  LevelParrams _levelParams;
  int _midEnemyRate = 0;
  int _bigEnemyRate = 0;
  std::vector<int> _extraRates;  // parallel to _levelParams.ExtraKinds; unused for share kinds
  bool _hasShares = false;
  RoutineHandle _coroutine;
  std::string curentUnit;
  std::vector<std::string> _enemyTypes;
  bool _isGameEnd = false;
  std::map<std::string, KindCount> _kindCounts;
  bool _levelRead = false;
  ScopedConnection _onFrost;  // until the level ends
  ScopedConnection _onReachFinish;
};
