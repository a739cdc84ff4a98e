// The engine foundation under load: a scene frame, tweens, routines, signal raises, and the heap
// allocations of a steady frame (counted by the replaced global operator new in bench/support).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "support/CountingAllocator.h"
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/tween/Tweens.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Shared by all drivers and outlives any one runtime, so a benchmark that subscribes to it has to
// clear it before its listeners go away.
Signal<int> g_pulse;

class Spinner : public Component {
  CAROM_COMPONENT(Spinner)
 public:
  float Angle = 0;

 protected:
  void HandleUpdate() override {
    Angle += 1.0f;
    // Angle grows every frame, so each update writes a new position and the object's transform
    // really changes.
    Object()->SetLocalPosition({Angle * 0.001f, 0, 0});
  }
};

class Listener : public Component {
  CAROM_COMPONENT(Listener)
 public:
  int Sum = 0;
  void Hear(int v) { Sum += v; }
};

// Waits one frame, then a short scaled wait, for ever.
Routine Waiter(int* ticks) {
  // The loop never ends by itself, so the counter behind the pointer must live for as long as the
  // routine can still be resumed.
  while (true) {
    co_await NextFrame{};
    ++*ticks;
    co_await WaitSeconds{0.05f};
  }
}

Routine EveryFrame(int* ticks) {
  while (true) {
    co_await NextFrame{};
    ++*ticks;
  }
}

// Raises a signal every frame and keeps a chain of short tweens going, as a flying shell does.
class Driver : public Component {
  CAROM_COMPONENT(Driver)
 public:
  float Value = 0;
  // The end value is taken from Value at the call, so each leg climbs by 1 from where the last one
  // ended. On completion it calls itself, giving a new tween about every 0.1 s, or six frames. The
  // lambdas hold a bare this, which is why the tween is linked to the component's object.
  void Leg() {
    Tweens::To([this] { return Value; }, [this](float v) { Value = v; }, Value + 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLink(Object())
        .OnComplete([this] { Leg(); });
  }

 protected:
  void HandleStart() override { Leg(); }
  void HandleUpdate() override { g_pulse.Raise(1); }
};

void BM_SceneFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  {
    Runtime::BuildScope scope(runtime);
    for (int i = 0; i < 5000; ++i) {
      SceneObject* o = runtime.CreateObject("o");
      // One object in five gets a Spinner: 1000 update, while the other 4000 show what objects
      // without components cost a frame.
      if (i % 5 == 0) o->AddComponent<Spinner>();
    }
  }
  // One frame runs untimed, so that work done only in the first frame stays out of the figure.
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
  state.counters["objects"] = static_cast<double>(runtime.ObjectCount());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweens10k(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  std::vector<float> values(10000);
  // The lambdas keep references to the vector's elements, so it must not be resized while the
  // tweens run. Endless yoyo loops keep all 10000 active however many frames are measured.
  for (float& v : values)
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
  state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
}
BENCHMARK(BM_Tweens10k)->Unit(benchmark::kMicrosecond);

void BM_ObjectTweens10k(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  for (int i = 0; i < 10000; ++i) {
    SceneObject* o = runtime.CreateObject("o");
    // Same count and looping as BM_Tweens10k, but each tween moves a scene object instead of
    // writing a float, so the two figures can be set side by side.
    Tweens::Move(o, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo).SetLink(o);
  }
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
}
BENCHMARK(BM_ObjectTweens10k)->Unit(benchmark::kMicrosecond);

void BM_Routines10k(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  int ticks = 0;
  for (int i = 0; i < 100; ++i) {
    Listener* owner = runtime.CreateObject("owner")->AddComponent<Listener>();
    // The listener serves only as the routines' owner. 100 owners with 100 routines each make
    // 10000.
    for (int j = 0; j < 100; ++j) owner->StartRoutine(EveryFrame(&ticks));
  }
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
  // Worked out, not counted: each of the 100 * 100 routines waits for the next frame and so
  // resumes once per frame.
  state.counters["resumed_per_frame"] = 10000;
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Routines10k)->Unit(benchmark::kMicrosecond);

void BM_SignalRaise8(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  Signal<int> signal;
  std::vector<Listener*> listeners;
  for (int i = 0; i < 8; ++i) {
    Listener* l = runtime.CreateObject("l")->AddComponent<Listener>();
    // The listeners sit on separate objects, and one timed raise makes eight calls to Hear.
    signal.Subscribe(l, &Listener::Hear);
    listeners.push_back(l);
  }
  for (auto _ : state) signal.Raise(1);
  // Using a sum after the loop keeps the compiler from dropping the additions as unused work.
  benchmark::DoNotOptimize(listeners[0]->Sum);
}
BENCHMARK(BM_SignalRaise8);

// Allocations of a steady frame: updates, a signal raise per driver, waiting routines, looping
// tweens and tween chains whose completions start the next tween.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  Log::SetConsole(false);
  Runtime runtime;
  int ticks = 0;
  std::vector<float> values(1000);
  {
    Runtime::BuildScope scope(runtime);
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) {
      Driver* d = runtime.CreateObject("driver")->AddComponent<Driver>();
      Listener* l = d->Object()->AddComponent<Listener>();
      // Each of the 100 drivers raises the signal once a frame and 100 listeners hear it, which
      // makes 10000 calls to Hear per frame.
      g_pulse.Subscribe(l, &Listener::Hear);
    }
  }
  // Finds the 100 listeners made above and gives each ten waiters, 1000 routines in all.
  for (Listener* l : runtime.FindAll<Listener>())
    for (int j = 0; j < 10; ++j) l->StartRoutine(Waiter(&ticks));
  for (float& v : values)
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // 120 frames are 2 s, enough for two full there-and-back loops of the 0.5 s tweens and many
  // driver legs and waits, so storage that grows with use has had time to settle.
  runtime.RunFrames(120, kFrame);  // warm the pools

  size_t frames = 0;
  // Counting starts from zero after the warm-up and covers the loop alone. It is switched off
  // before the counters are filled in, as adding those can allocate too.
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    runtime.Frame(kFrame);
    ++frames;
  }
  g_counting = false;
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
  state.counters["allocations_total"] = static_cast<double>(g_allocations);
  // The listeners die with this function's runtime but the signal is global, and the benchmark
  // function may be called several times, so no subscription may be left behind.
  g_pulse.Clear();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
