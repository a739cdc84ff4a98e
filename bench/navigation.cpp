// Navigation costs at level scale: building the two surfaces of a 220 x 650 field and one crowd
// update of 50 to 400 walking agents.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "engine/navigation/NavigationWorld.h"

namespace {
// The field the level scenes use: a floor of 220 x 650 centred at z = -215, 20 box obstacles.
struct Field {
  Runtime rt;
  NavMeshSurface* small = nullptr;
  NavMeshSurface* big = nullptr;

  explicit Field(float cellSize) {
    Log::SetConsole(false);
    auto box = [&](Vec3 c, Vec3 size, NavRole role) {
      SceneObject* o = rt.CreateObject("box");
      o->SetPosition(c);
      auto* b = o->AddComponent<BoxCollider>();
      b->SetSize(size);
      b->Nav = role;
    };
    box({0, -0.5f, -215}, {220, 1, 650}, NavRole::Walkable);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-95, 95), z(-520, 90), s(3, 12);
    for (int i = 0; i < 20; ++i) box({x(rng), 1.5f, z(rng)}, {s(rng), 3, s(rng)}, NavRole::Obstacle);
    SceneObject* o = rt.CreateObject("surfaces");
    small = o->AddComponent<NavMeshSurface>();
    big = o->AddComponent<NavMeshSurface>();
    small->CellSize = big->CellSize = cellSize;
    big->AgentTypeID = 1;
    big->AgentRadius = 1.2f;
  }
};

void BM_BuildBothSurfaces(benchmark::State& state) {
  float cellSize = static_cast<float>(state.range(0)) / 100.0f;
  Field field(cellSize);
  for (auto _ : state) {
    bool ok = field.small->Build() && field.big->Build();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["polys"] = field.small->PolygonCount() + field.big->PolygonCount();
  state.SetLabel("cell size " + std::to_string(cellSize).substr(0, 4));
}
BENCHMARK(BM_BuildBothSurfaces)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate(benchmark::State& state) {
  Field field(0.75f);
  field.small->Build();
  field.big->Build();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-100, 100), z(60, 100);
  const int64_t agents = state.range(0);
  for (int64_t i = 0; i < agents; ++i) {
    SceneObject* o = field.rt.CreateObject("agent");
    o->SetPosition({x(rng), 0, z(rng)});
    auto* a = o->AddComponent<NavMeshAgent>();
    a->AgentTypeID = i % 10 == 0 ? 1 : 0;
    a->Radius = a->AgentTypeID ? 1.2f : 0.5f;
    a->SetDestination({0, 0, -530});
  }
  NavigationWorld& world = NavigationWorld::Of(field.rt);
  for (int i = 0; i < 50; ++i) world.Simulate(Runtime::kFixedDeltaTime);  // joined and walking
  for (auto _ : state) world.Simulate(Runtime::kFixedDeltaTime);
}
// A fixed number of steps, so every count is measured over the same stretch of the walk (the agents
// bunch up as they near their common destination, and denser crowds cost more per agent).
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->Iterations(1000);
}  // namespace

BENCHMARK_MAIN();
