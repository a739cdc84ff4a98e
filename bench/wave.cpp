// A headless wave at full load: the first level scene with 100 live units walking to the keep and
// the shell kept in flight, per frame, and the heap allocations of a frame once the pools are warm
// (counted by the replaced global operator new in bench/support).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/CountingAllocator.h"
#include "core/physics/BoxCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/Canvas.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"
#include "tools/Tools.h"

#pragma GCC diagnostic ignored "-Wrestrict"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUnits = 100;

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

  Wave() {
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
    pools = spawner->_poolManager.Get();
    keep = spawner->_targetArea.Get();
    hud = spawner->_canvasHPbar->Object();
    input.Down(0, {270, 300, 0});
    runtime.Frame(kFrame);
    input.Up(0, {270, 300, 0});
    runtime.Frame(kFrame);
    spawner->GameEnd();  // the bench keeps the field full itself
    live.reserve(kUnits * 2);
    still.reserve(kUnits * 2);
  }

  // Units spread over the far half of the field, walking, topped up as shots kill them.
  void TopUp() {
    size_t alive = 0;
    for (Enemy* e : live) alive += e->Object()->ActiveSelf();
    if (alive == live.size() && live.size() >= kUnits) return;
    still.clear();  // a member, so the bench's own bookkeeping is not counted against the frame
    for (Enemy* e : live)
      if (e->Object()->ActiveSelf()) still.push_back(e);
    live.swap(still);
    static const char* const kinds[] = {"Small", "Small", "Mid", "Big"};
    while (live.size() < kUnits) {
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

void BM_WaveFrameWithHundredUnits(benchmark::State& state) {
  Wave wave;
  wave.shooting = state.range(0) != 0;
  // Grow every pool to what the bench draws from it, as a warm wave would have.
  for (const char* kind : {"Small", "Mid", "Big"}) {
    std::vector<PoolObject*> taken;
    for (int i = 0; i < kUnits; ++i) taken.push_back(wave.pools->GetObject(kind, {}, Quat::Identity()));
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
      for (Enemy* e : wave.live)
        if (e->Object()->Position().z < -380) e->PoolObj()->ReturnInPool();
      wave.TopUp();
      state.ResumeTiming();
    }
  }
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
  state.counters["live_units"] = static_cast<double>(wave.live.size());
}
// Argument 1: the shell kept in flight; 0: the units walking alone.
BENCHMARK(BM_WaveFrameWithHundredUnits)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1800);
}  // namespace

BENCHMARK_MAIN();
