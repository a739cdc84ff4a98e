// The mixer's cost: 24 effect voices (and the play track under them) mixed at 48 kHz in the
// device's 1024-frame blocks. "audio_seconds_per_s" is how many seconds of sound one core mixes
// in a second; its inverse is the share of one core the audio thread needs (2% = 50). The time
// per block against its 21.3 ms of sound says the same. "allocations" counts heap allocations
// inside Render (the replaced global operator new in bench/support): it must stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/Json.h"
#include "support/CountingAllocator.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"

namespace {
constexpr int kBlock = 1024;

// A long noisy tone, so the voices stay busy through the run.
std::unique_ptr<Sound> LongSound(int i) {
  const std::string json = R"({"limit": 16, "layers": [{"wave": "saw", "frequency": )" + std::to_string(110 + 23 * i) +
                           R"(, "filter": "lowpass", "cutoff": 2000, "attack": 0.01, "decay": 0, "sustain": 1, "hold": 30, "release": 0.1}]})";
  auto s = std::make_unique<Sound>("bench" + std::to_string(i), SynthDefs::ParseSound(Json::Parse(json, "bench.json"), "bench.json"));
  s->Render(Audio::kSampleRate);
  return s;
}

// A mixer with `voices` busy effect voices, and the play track when asked.
struct Scene {
  std::vector<std::unique_ptr<Sound>>& sounds;
  MusicTrack* track;
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  Scene(std::vector<std::unique_ptr<Sound>>& s, MusicTrack* t) : sounds(s), track(t) {
    for (size_t i = 0; i < sounds.size(); ++i)
      mixer->Post({Mixer::Command::Kind::Play, sounds[i].get(), nullptr, 0.1f, 1.0f + 0.01f * float(i), (int(i % 5) - 2) * 0.4f});
    if (track) mixer->Post({Mixer::Command::Kind::Music, nullptr, track, 0.1f});
  }
};

void Mix(benchmark::State& state, bool withMusic) {
  const int voices = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Sound>> sounds;
  for (int i = 0; i < voices; ++i) sounds.push_back(LongSound(i));
  std::unique_ptr<MusicTrack> track;
  if (withMusic) {
    const std::string path = std::string(CAROM_SOURCE_DIR) + "/assets/sounds/music/Play.json";
    track = MusicTrack::Parse("music/Play", Json::ReadFile(path), path);
    track->Render(Audio::kSampleRate);
  }
  std::vector<float> out(2 * kBlock);
  auto scene = std::make_unique<Scene>(sounds, track.get());
  scene->mixer->Render(out.data(), kBlock);
  if (scene->mixer->ActiveVoices(Audio::Bus::World) != voices) state.SkipWithError("the voices did not all start");

  g_allocations = 0;
  int blocks = 0, busy = 0;
  for (auto _ : state) {
    // The sounds last 30 s (about 1400 blocks): a fresh mixer well before they end.
    if (++blocks % 1000 == 0) {
      state.PauseTiming();
      scene = std::make_unique<Scene>(sounds, track.get());
      scene->mixer->Render(out.data(), kBlock);
      state.ResumeTiming();
    }
    g_counting = true;
    scene->mixer->Render(out.data(), kBlock);
    g_counting = false;
    busy += scene->mixer->ActiveVoices(Audio::Bus::World);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations"] = double(g_allocations);
  state.counters["effect_voices"] = double(busy) / double(blocks);
  // Seconds of sound mixed per second: its inverse is the share of one core.
  state.counters["audio_seconds_per_s"] = benchmark::Counter(double(kBlock) / Audio::kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MixEffects(benchmark::State& state) { Mix(state, false); }
void BM_MixEffectsOverMusic(benchmark::State& state) { Mix(state, true); }
}  // namespace

BENCHMARK(BM_MixEffects)->Arg(24)->Arg(32);
BENCHMARK(BM_MixEffectsOverMusic)->Arg(24);
BENCHMARK_MAIN();
