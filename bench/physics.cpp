// Physics costs at level scale: closest-hit ray casts against a level of 50 boxes, and one
// physics step of a wave (200 kinematic enemy capsules walking, a fast trigger sphere, 30 debris).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"

namespace {
BoxCollider* AddBox(Runtime& rt, Vec3 c, Vec3 size) {
  SceneObject* o = rt.CreateObject("box");
  o->SetPosition(c);
  auto* b = o->AddComponent<BoxCollider>();
  b->SetSize(size);
  return b;
}

// Both the obstacle layout and its sizes come from a generator with a constant seed, so a build
// measures the same level on each run. The floor is 1 thick and centred at -0.5, which puts its
// top at y = 0.
void Level(Runtime& rt) {
  AddBox(rt, {0, -0.5f, -215}, {220, 1, 650});  // floor
  AddBox(rt, {-110, 5, -215}, {1, 10, 650});   // side walls
  AddBox(rt, {110, 5, -215}, {1, 10, 650});
  AddBox(rt, {0, 5, 110}, {220, 10, 1});
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-100, 100), z(-520, 100), s(2, 10);
  // These 46 and the four above make the 50 boxes. They are 3 high and centred at 1.5, so they
  // stand on the floor.
  for (int i = 0; i < 46; ++i) AddBox(rt, {x(rng), 1.5f, z(rng)}, {s(rng), 3, s(rng)});
}

void BM_Raycasts100k(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime rt;
  Level(rt);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  std::vector<Vec3> dirs;
  // Directions are worked out before timing, so random numbers and trigonometry stay out of the
  // result. 1024 is a power of two, so `i & 1023` wraps the index: cast 1024 uses direction 0
  // again.
  for (int i = 0; i < 1024; ++i) {
    float a = angle(rng);
    // Rays start at y = 1 and drop 0.02 per unit travelled sideways, so one that meets no obstacle
    // reaches the floor after 50 units.
    dirs.push_back({std::cos(a), -0.02f, std::sin(a)});
  }
  RaycastHit hit;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 100000; ++i) hits += Physics::Raycast({0, 1, -200}, dirs[i & 1023], hit);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Raycasts100k)->Unit(benchmark::kMillisecond);

// Walks every enemy a little each step, the way agents do.
class Walker : public Component {
  CAROM_COMPONENT(Walker)
 public:
  void HandlePhysicsStep() override { Object()->SetPosition(Object()->Position() + Vec3{0, 0, -0.04f}); }
};

void BM_WaveStep(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime rt;
  Level(rt);
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> x(-100, 100), z(-400, 100);
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = rt.CreateObject("enemy");
    o->SetPosition({x(rng), 1, z(rng)});
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(0.5f);
    o->AddComponent<Rigidbody>()->IsKinematic = true;
    o->AddComponent<Walker>();
  }
  SceneObject* shell = rt.CreateObject("shell");
  shell->SetPosition({0, 1, -300});
  shell->AddComponent<SphereCollider>()->SetIsTrigger(true);
  shell->AddComponent<Rigidbody>()->IsKinematic = true;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = rt.CreateObject("debris");
    // Six columns from x = -3 to 2 and five rows from y = 1 to 5: piece 29 stands at x = 2, y = 5.
    o->SetPosition({static_cast<float>(i % 6) - 3, 1.0f + static_cast<float>(i / 6), -10});
    o->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    o->AddComponent<Rigidbody>()->AddExplosionForce(20, {0, 0, -10}, 8, 1, ForceMode::Impulse);
  }
  // Runs before timing, so the objects' first frames are not measured.
  rt.RunFrames(5, Runtime::kFixedDeltaTime);
  float t = 0;
  for (auto _ : state) {
    // The shell flies at 60 units/s across the field, back and forth.
    t += Runtime::kFixedDeltaTime;
    // The path is an ellipse, x within 100 of the centre and z from -500 to -100. One lap takes 2
    // pi / 0.3, about 21 simulated seconds.
    shell->SetPosition({std::sin(t * 0.3f) * 100, 1, -300 + std::cos(t * 0.3f) * 200});
    rt.Frame(Runtime::kFixedDeltaTime);
  }
}
BENCHMARK(BM_WaveStep)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
