// What one strong autoplayer choice costs: the spread of candidate flights through the shell's
// legs and their scoring, on a level scene with its barrels and frost bomb and a field of walking
// units (30, and 100 for a crowded field), with the first and the last bounce count. The
// autoplayer makes one choice per shot; the aim is at most 2 ms of one core for it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/services/Random.h"
#include "core/ui/Canvas.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/AutoPlayer.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void BM_StrongAimChoice(benchmark::State& state) {
  Log::SetConsole(false);
  Screen::SetSize(540, 960);
  Random::InitState(7);
  Runtime runtime;
  PointerInput input{runtime};
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  library.InstallScenes();
  runtime.LoadSceneNow(static_cast<int>(state.range(1)));
  runtime.Frame(kFrame);
  Canon* canon = runtime.FindFirst<Canon>();
  EnemyManager* spawner = runtime.FindFirst<EnemyManager>();
  input.Down(0, {270, 300, 0});
  runtime.Frame(kFrame);
  input.Up(0, {270, 300, 0});
  runtime.Frame(kFrame);
  spawner->GameEnd();
  static const char* const kinds[] = {"Small", "Small", "Mid", "Big"};
  for (int i = 0; i < state.range(0); ++i) {
    const Vec3 at{Random::Range(-90.0f, 90.0f), 0, Random::Range(-150.0f, 100.0f)};
    Enemy* e = spawner->Pools()->GetObject(kinds[i % 4], at, Quat::Identity())->Object()->GetComponent<Enemy>();
    e->Initial(spawner->TargetArea(), spawner->BarCanvas()->Object());
  }
  for (int i = 0; i < 30; ++i) runtime.Frame(kFrame);  // on the surface and walking
  canon->SetParams(canon->ShellSpeed(), static_cast<int>(state.range(2)));
  AutoPlayer player;  // not in the scene: only its choice is measured
  player.SetSkill(AutoPlayer::Skill::Strong);
  int hits = 0;
  for (auto _ : state) {
    const ShotChooser::Choice c = player.PredictShot(*canon);
    hits = c.hits;
    benchmark::DoNotOptimize(c);
  }
  state.counters["predicted_hits"] = hits;
  state.counters["units"] = static_cast<double>(runtime.FindAll<Enemy>().size());
}
// Arguments: units on the field, level scene, the shell's bounces (2 at first, 6 at the top).
BENCHMARK(BM_StrongAimChoice)
    ->Args({30, 5, 2})
    ->Args({100, 5, 2})
    ->Args({30, 12, 2})
    ->Args({100, 5, 6})
    ->Args({100, 12, 6})
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
