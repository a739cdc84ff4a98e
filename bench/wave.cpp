// A headless wave at full load: the first level scene with 50 to 400 live units walking to the keep
// and the shell kept in flight, per frame, and the heap allocations of a frame once the pools are warm
// (counted by the replaced global operator new in bench/support).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/CountingAllocator.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/Canvas.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/navigation/NavigationWorld.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"
#include "tools/Tools.h"

#if !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Wave {
  Runtime runtime;
  PointerInput input{runtime};
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  Canon* launcher = nullptr;
  EnemyManager* spawner = nullptr;
  PoolManager* pools = nullptr;
  BoxCollider* keep = nullptr;
  SceneObject* hud = nullptr;
  std::vector<Enemy*> live;
  std::vector<Enemy*> still;
  int shotStage = -1;
  size_t units;

  explicit Wave(int liveUnits) : units(static_cast<size_t>(liveUnits)) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    Random::InitState(3);
    library.InstallScenes();
    runtime.LoadSceneNow(1);
    runtime.Frame(kFrame);
    // Barrels and the frost bomb go off once in a level and leave one-time copies behind (a thaw
    // effect per frozen unit); the steady wave measured here is the one after them.
    for (Tools* tool : runtime.FindAll<Tools>()) runtime.Destroy(tool->Object());
    runtime.Frame(kFrame);
    launcher = runtime.FindFirst<Canon>();
    spawner = runtime.FindFirst<EnemyManager>();
    pools = spawner->Pools();
    keep = spawner->TargetArea();
    hud = spawner->BarCanvas()->Object();
    input.Down(0, {270, 300, 0});
    runtime.Frame(kFrame);
    input.Up(0, {270, 300, 0});
    runtime.Frame(kFrame);
    spawner->GameEnd();  // the bench keeps the field full itself
    live.reserve(units * 2);
    still.reserve(units * 2);
  }

  // Units spread over the far half of the field, walking, topped up as shots kill them.
  void TopUp() {
    size_t alive = 0;
    for (Enemy* e : live) alive += e->Object()->ActiveSelf();
    if (alive == live.size() && live.size() >= units) return;
    still.clear();  // a member, so the bench's own bookkeeping is not counted against the frame
    for (Enemy* e : live)
      if (e->Object()->ActiveSelf()) still.push_back(e);
    live.swap(still);
    static const char* const kinds[] = {"Small", "Small", "Mid", "Big"};
    while (live.size() < units) {
      const Vec3 at{Random::Range(-100.0f, 100.0f), 0, Random::Range(-200.0f, 100.0f)};
      Enemy* e = pools->GetObject(kinds[live.size() % 4], at, Quat::Identity())->Object()->GetComponent<Enemy>();
      e->Initial(keep, hud);
      live.push_back(e);
    }
  }

  // Keeps one shell in the air: press, pull back in a few moves, release when the launcher is ready.
  void Shoot() {
    const Vec3 from{270, 300, 0};
    if (shotStage < 0) {
      if (!launcher->IsReady()) return;
      input.Down(0, from);
      shotStage = 0;
    } else if (shotStage < 4) {
      ++shotStage;
      input.Move(0, from + Vec3{static_cast<float>(shotStage * 10 - 20), -30.0f * shotStage, 0});
    } else {
      input.Up(0, from + Vec3{20, -120, 0});
      shotStage = -1;
    }
  }

  bool shooting = true;
  void Frame() {
    if (shooting) Shoot();
    runtime.Frame(kFrame);
    TopUp();
  }
};

// Pairs of live units whose bodies overlap on the ground: each one is a trigger contact to track and
// a neighbour to steer around, so the field's density, not only the count, sets the cost.
size_t TouchingPairs(const Wave& wave) {
  size_t pairs = 0;
  for (size_t i = 0; i < wave.live.size(); ++i)
    for (size_t j = i + 1; j < wave.live.size(); ++j) {
      const SceneObject* a = wave.live[i]->Object();
      const SceneObject* b = wave.live[j]->Object();
      float reach = a->GetComponent<CapsuleCollider>()->Radius() * a->LossyScale().x +
                    b->GetComponent<CapsuleCollider>()->Radius() * b->LossyScale().x;
      Vec3 d = a->Position() - b->Position();
      pairs += d.x * d.x + d.z * d.z <= reach * reach;
    }
  return pairs;
}

// Units near the keep go back before they end the wave, and the field is filled up again.
void Recycle(Wave& wave) {
  for (Enemy* e : wave.live)
    if (e->Object()->Position().z < -380) e->PoolObj()->ReturnInPool();
  wave.TopUp();
}

void BM_WaveFrame(benchmark::State& state) {
  Wave wave(static_cast<int>(state.range(1)));
  wave.shooting = state.range(0) != 0;
  // Grow every pool to what the bench draws from it, as a warm wave would have.
  for (const char* kind : {"Small", "Mid", "Big"}) {
    std::vector<PoolObject*> taken;
    for (size_t i = 0; i < wave.units; ++i) taken.push_back(wave.pools->GetObject(kind, {}, Quat::Identity()));
    for (PoolObject* p : taken) p->ReturnInPool();
  }
  wave.runtime.Frame(kFrame);
  wave.TopUp();
  for (int i = 0; i < 240; ++i) wave.Frame();  // warm the pools, the crowd and the shell
  g_allocations = 0;
  size_t frames = 0;
  for (auto _ : state) {
    g_counting = true;
    wave.Frame();
    g_counting = false;
    ++frames;
    if (frames % 1200 == 0) {  // units near the keep go back before they end the wave
      state.PauseTiming();
      Recycle(wave);
      state.ResumeTiming();
    }
  }
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
  state.counters["touching_pairs"] = static_cast<double>(TouchingPairs(wave));
  state.counters["live_units"] = static_cast<double>(wave.live.size());
}
// The crowd update alone, on the same level with the same units: one navigation step per
// iteration, the rest of the frame left out.
void BM_WaveCrowdUpdate(benchmark::State& state) {
  Wave wave(static_cast<int>(state.range(0)));
  wave.shooting = false;
  wave.TopUp();
  for (int i = 0; i < 240; ++i) wave.Frame();  // joined and walking
  NavigationWorld& navigation = NavigationWorld::Of(wave.runtime);
  size_t steps = 0;
  for (auto _ : state) {
    navigation.Simulate(Runtime::kFixedDeltaTime);
    if (++steps % 1000 == 0) {
      state.PauseTiming();
      wave.runtime.Frame(kFrame);  // returned units leave their crowd at the end of a frame
      Recycle(wave);
      wave.runtime.Frame(kFrame);
      state.ResumeTiming();
    }
  }
  state.counters["live_units"] = static_cast<double>(wave.live.size());
  state.counters["touching_pairs"] = static_cast<double>(TouchingPairs(wave));
}
BENCHMARK(BM_WaveCrowdUpdate)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1500);

// Arguments: 1 the shell kept in flight, 0 the units walking alone; the live units.
BENCHMARK(BM_WaveFrame)
    ->ArgNames({"shooting", "units"})
    ->Args({1, 50})->Args({1, 100})->Args({1, 200})->Args({1, 400})->Args({0, 100})
    ->Unit(benchmark::kMillisecond)->Iterations(1800);
}  // namespace

BENCHMARK_MAIN();
