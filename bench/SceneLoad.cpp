// Loading a level-sized scene file and copying a template, as the game does at scene start and
// when pools or effects spawn.
#include <benchmark/benchmark.h>

// g++ 12 misreports "literal" + std::string at -O3 (GCC bug 105329); the text building here is plain.
#if !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "scenes/AssetLibrary.h"

namespace {

// Times two jobs on generated JSON: building a scene of 400 objects and copying a template of 20.
// The two component types here exist to be filled in, with plain values in one and references and
// a signal in the other. Object writes the text for one object, LevelScene and Template20 nest
// those texts, and TempAssets puts the result on disk. Each benchmark writes its file before it
// creates the AssetLibrary that looks it up by name.
class BenchTarget : public Component {
  CAROM_COMPONENT(BenchTarget)
  int _hp = 1;
  std::string _label;
  Vec3 _offset;
  Colour _tint;

 public:
  void Hit() { --_hp; }
};

class BenchLink : public Component {
  CAROM_COMPONENT(BenchLink)

 public:
  Signal<> OnDone;

 private:
  float _speed = 1;
  Ref<SceneObject> _next;
  Ref<BenchTarget> _target;
  std::vector<Ref<SceneObject>> _points;
};

}  // namespace

CAROM_DECLARE(BenchTarget, d) {
  // These strings are the keys that Object writes into the JSON, and "Hit" is the operation its
  // OnDone entry names, so rename them in both places.
  d.Field("_hp", &BenchTarget::_hp).Field("_label", &BenchTarget::_label).Field("_offset", &BenchTarget::_offset)
      .Field("_tint", &BenchTarget::_tint).Operation("Hit", &BenchTarget::Hit);
}
CAROM_DECLARE(BenchLink, d) {
  d.Field("_speed", &BenchLink::_speed).Field("_next", &BenchLink::_next).Field("_target", &BenchLink::_target)
      .Field("_points", &BenchLink::_points).Field("OnDone", &BenchLink::OnDone);
}

namespace {

struct TempAssets {
  // The process id in the name keeps two runs at the same time out of each other's files.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("carom_bench_" + std::to_string(::getpid()));
  // Write needs these folders to exist, since an ofstream creates no directories.
  TempAssets() { std::filesystem::create_directories(dir / "scenes"), std::filesystem::create_directories(dir / "templates"); }
  ~TempAssets() { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk when Write
  // returns.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

// Name and path go in unescaped, so they must hold no quotes or backslashes. The children text is
// objects already joined by commas; an empty one gives an empty array.
std::string Object(const std::string& name, int i, const std::string& path, const std::string& children) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i) + R"(, 0, 2], "rotation": [0, 90, 0],
    "components": [{"type": "BenchTarget", "_hp": 3, "_label": "unit", "_offset": [1, 2, 3], "_tint": "#ff8800"},
                   {"type": "BenchLink", "_speed": 2.5, "_next": ")" + path + R"(", "_target": ")" + path + R"(",
                    "_points": [")" + path + R"(", ")" + path + R"("],
                    "OnDone": [{"target": ")" + path + R"(", "component": "BenchTarget", "operation": "Hit"}]}],
    "children": [)" + children + "]}";
}

// 20 groups of a parent with 19 children: 400 objects, each with two components and references.
std::string LevelScene() {
  std::string roots;
  for (int g = 0; g < 20; ++g) {
    std::string group = "G" + std::to_string(g);
    std::string children;
    for (int c = 0; c < 19; ++c) {
      if (c) children += ",";
      // The modulo closes the ring: C0 points to C1, and C18 to C0.
      children += Object("C" + std::to_string(c), c, group + "/C" + std::to_string((c + 1) % 19), "");
    }
    if (g) roots += ",";
    // Roots refer across groups, often to objects further on in the text: G0 points to G1/C0, and
    // G19 back to G0/C0.
    roots += Object(group, g, "G" + std::to_string((g + 1) % 20) + "/C0", children);
  }
  return R"({"objects": [)" + roots + "]}";
}

// A root with 19 children referring to each other: 20 objects.
std::string Template20() {
  std::string children;
  for (int c = 0; c < 19; ++c) {
    if (c) children += ",";
    children += Object("C" + std::to_string(c), c, "T/C" + std::to_string((c + 1) % 19), "");
  }
  return Object("T", 0, "T/C0", children);
}

void BM_LoadLevelScene400(benchmark::State& state) {
  Log::SetConsole(false);
  TempAssets assets;
  assets.Write("scenes/Level.json", LevelScene());
  // Declared after assets, so the runtime and library are destroyed before the folder is removed.
  Runtime runtime;
  AssetLibrary library(runtime, assets.dir.string());
  for (auto _ : state) {
    std::vector<SceneObject*> roots = library.BuildScene("Level");
    benchmark::DoNotOptimize(roots.data());
    state.PauseTiming();
    for (SceneObject* r : roots) runtime.Destroy(r);
    runtime.Frame(0.02f);
    state.ResumeTiming();
  }
  // A fixed figure, not a count of what was built; change it along with the loops in LevelScene.
  state.counters["objects"] = 400;
}
BENCHMARK(BM_LoadLevelScene400)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate20(benchmark::State& state) {
  Log::SetConsole(false);
  TempAssets assets;
  assets.Write("templates/T.json", Template20());
  Runtime runtime;
  AssetLibrary library(runtime, assets.dir.string());
  SceneObject& original = library.Template("T");
  std::vector<SceneObject*> made;
  for (auto _ : state) {
    made.push_back(runtime.Instantiate(original));
    // Clearing up in batches makes the timer pauses rare, at the price of up to 256 copies, or
    // 5120 objects, alive at once.
    if (made.size() == 256) {
      state.PauseTiming();
      for (SceneObject* o : made) runtime.Destroy(o);
      made.clear();
      runtime.Frame(0.02f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
