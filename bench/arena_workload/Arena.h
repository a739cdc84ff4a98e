#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Runtime.h"

class BoxCollider;
class Collider;
class NavMeshAgent;
class NavMeshSurface;
class SceneObject;

// The arena workload: enemies walking from a spawn strip at the far end of a walled floor to the
// base, past six obstacles, while one shell bounces between the walls and counts the enemies it
// touches. Fixed 60 ticks per second, headless, one thread, on the engine's own scene objects,
// physics world and navigation surface.
struct ArenaSettings {
  int enemies = 100;      // most alive at once
  int seconds = 120;      // of simulated time
  uint32_t seed = 1;
  bool crowd = false;     // enemies as crowd agents with avoidance, else each walks its own path
};

struct ArenaResult {
  double wallMs = 0;      // the ticks alone
  double bakeMs = 0;      // the navigation surface
  int64_t ticks = 0;
  int64_t hits = 0;       // enemies under the shell, summed over every tick
  int64_t enemyTicks = 0; // alive enemies summed over every tick
  int64_t recycled = 0;   // enemies that reached the base and started again
  int alive = 0;          // at the end
};

class Arena {
 public:
  static constexpr int kTicksPerSecond = 60;
  static constexpr float kTick = 1.0f / kTicksPerSecond;
  static constexpr float kEnemySpeed = 6.0f;
  static constexpr float kShellSpeed = 60.0f;
  static constexpr int kSpawnInterval = 30;  // ticks
  static constexpr int kMaxHitsPerTick = 64;
  static constexpr int kWallLayer = 8, kEnemyLayer = 9, kBaseLayer = 10;

  explicit Arena(const ArenaSettings& settings);
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Builds the navigation surface; false when it could not be built.
  bool Bake();
  // Runs every tick and reports the totals.
  ArenaResult Run();

 private:
  struct Enemy {
    SceneObject* object = nullptr;
    NavMeshAgent* agent = nullptr;  // crowd mode only
    std::vector<Vec3> corners;      // the path ahead, own walking only
    size_t next = 0;
    Vec3 position;
  };

  SceneObject* AddBox(const char* name, Vec3 centre, Vec3 size, int layer);
  Vec3 DrawSpawnPoint();
  void Spawn();
  void Start(Enemy& e);  // a new spawn point and a new path (or destination)
  void Walk(Enemy& e);
  void CastLeg();  // the ray to the next wall along the heading
  void MoveShell();

  ArenaSettings _settings;
  Runtime _runtime;
  std::mt19937 _random;
  NavMeshSurface* _surface = nullptr;
  BoxCollider* _base = nullptr;
  std::vector<std::unique_ptr<Enemy>> _enemies;
  std::vector<Collider*> _touched;
  Vec3 _shell{0, 1, 60};
  Vec3 _heading;
  float _legLeft = -1;  // distance to the wall the shell is heading for (none cast yet)
  Vec3 _legNormal;
  double _bakeMs = 0;
  int64_t _recycled = 0;
};
