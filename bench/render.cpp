// Rendering cost of a full wave's worth of things at 540 x 960, offscreen on Mesa:
// 200 enemy-sized models, 30 active particle effects, 4 line renderers, a 60-element HUD with
// texts; the last level played by the autoplayer, mid-wave; and the time from nothing to the
// first drawn frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "core/render/Animator.h"
#include "core/render/LineRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "core/render/Picture.h"
#include "core/services/Random.h"
#include "core/services/Storage.h"
#include "core/ui/PointerInput.h"
#include "flow/AutoPlayer.h"
#include "flow/LevelManager.h"
#include "scenes/AssetLibrary.h"
#include "support/DemoContent.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"

namespace {
void BuildLoad(Runtime& rt, int parts = 15) {
  DemoContent::BuildCameraAndLight(rt);
  DemoContent::BuildField(rt);
  const Colour colours[] = {{0.95f, 0.45f, 0.5f, 1}, {0.7f, 0.5f, 0.95f, 1}, {0.98f, 0.7f, 0.35f, 1}};
  for (int i = 0; i < ((parts & 1) ? 200 : 0); ++i) {
    SceneObject* u = DemoContent::BuildUnit(rt, {-5.0f + (i % 10) * 1.1f, 0, 2.0f + (i / 10) * 0.9f}, colours[i % 3]);
    u->GetComponent<Animator>()->Play("Run");
  }
  for (int i = 0; i < ((parts & 2) ? 30 : 0); ++i) {
    SceneObject* o = rt.CreateObject("Fx");
    o->SetPosition({-5.0f + (i % 6) * 2, 1, 2.0f + (i / 6) * 3});
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->Looping = true;
    fx->Rate = 30;
    fx->Bursts.clear();
    fx->Play();
  }
  for (int i = 0; i < ((parts & 4) ? 4 : 0); ++i) {
    auto* line = rt.CreateObject("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-4.0f + i * 2, 1, -2});
    line->SetPosition(1, {-2.0f + i * 2, 1, 12});
  }
  if (!(parts & 8)) return;
  SceneObject* canvas = rt.CreateObject("HudCanvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 30; ++i) {
    auto* r = rt.CreateObject("Panel", canvas)->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {0, 0});
    r->SetSizeDelta({320, 90});
    r->SetAnchoredPosition({180.0f + (i % 3) * 360, 100.0f + (i / 3) * 180});
    auto* img = r->Object()->AddComponent<Image>();
    img->Sprite = Picture::Get("panel");
    img->ImageType = Image::Type::Sliced;
    img->Color = {1, 1, 1, 0.8f};
    auto* t = rt.CreateObject("Label", r->Object())->AddComponent<RectTransform>();
    t->SetAnchors({0, 0}, {1, 1});
    t->SetSizeDelta({0, 0});
    t->Object()->AddComponent<Text>("Score " + std::to_string(i * 125))->Color = {0.2f, 0.25f, 0.35f, 1};
  }
}

struct Offscreen {
  Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsole(false);
    Window::Def def;
    def.hidden = true;
    def.vsync = false;
    window = std::make_unique<Window>(def);
    renderer = std::make_unique<GlRenderer>(runtime);
  }
  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};
}  // namespace

static void BM_FullSceneFrame(benchmark::State& state) {
  Offscreen o;
  BuildLoad(o.runtime, static_cast<int>(state.range(0)));
  for (int i = 0; i < 5; ++i) o.runtime.Frame(1.0f / 60);
  for (auto _ : state) {
    o.runtime.Frame(1.0f / 60);
    o.window->Swap();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // To look at what was measured: CAROM_BENCH_SHOT=dir writes the last frame of each variant.
  if (const char* dir = std::getenv("CAROM_BENCH_SHOT"))
    o.renderer->WritePng(std::string(dir) + "/render_" + std::to_string(state.range(0)) + ".png");
}
// Argument: the parts drawn, 1 units, 2 particle effects, 4 lines, 8 the HUD (15 everything);
// the field and the camera are always there.
BENCHMARK(BM_FullSceneFrame)->Arg(15)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_FullSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Level 12 as the program's test launch plays it (--level 12 --autoplay --seed 5), from 55 s into
// its wave (about half of its 58 units spawned) for 10 s of frames, each drawn and finished.
// The saves go to a scratch directory.
static void BM_LevelTwelveMidWave(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "carom-bench-render";
  std::filesystem::remove_all(data);
  Storage::SetDataDirectory(data.string());
  Offscreen o;
  PointerInput input(o.runtime);
  Random::InitState(5);
  AssetLibrary library(o.runtime, std::string(CAROM_SOURCE_DIR) + "/assets");
  library.InstallScenes();
  o.runtime.LoadSceneNow(0);
  if (!LevelManager::Instance) {
    state.SkipWithError("the start-up scene has no level progression");
    return;
  }
  LevelManager::Instance->SetLoadSpecificLevel(12);
  SceneObject* player = o.runtime.CreateObject("AutoPlayer");
  player->MarkSurviveLoads();
  player->AddComponent<AutoPlayer>();
  for (int i = 0; i < 55 * 60; ++i) {
    o.runtime.Frame(1.0f / 60);
    o.window->Swap();
  }
  glFinish();
  for (auto _ : state) {
    o.runtime.Frame(1.0f / 60);
    o.window->Swap();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["scene"] = o.runtime.ActiveSceneIndex();
  if (const char* dir = std::getenv("CAROM_BENCH_SHOT")) o.renderer->WritePng(std::string(dir) + "/render_level12.png");
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelTwelveMidWave)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// Window, context, renderer (shaders, fonts), the demo scene and its first frame.
static void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Offscreen o;
    DemoContent::BuildDemoScene(o.runtime);
    o.runtime.Frame(1.0f / 60);
    o.window->Swap();
    glFinish();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
