#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/data/Json.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"
#include "support/AudioSignal.h"

namespace {
constexpr int kRate = 48000;

// A steady tone at `peakDb` for `seconds`, on a bus, with a cooldown and limit.
std::unique_ptr<Sound> Tone(float frequency, float seconds, float peakDb = -12, const char* bus = "world",
                            float cooldown = 0.03f, int limit = 4, float duck = 0) {
  char json[512];
  std::snprintf(json, sizeof json,
                R"({"peak": %g, "bus": "%s", "cooldown": %g, "limit": %d, "duckMusic": %g, "layers": [
                   {"wave": "sine", "frequency": %g, "attack": 0, "decay": 0, "sustain": 1, "hold": %g, "release": 0.001}]})",
                peakDb, bus, cooldown, limit, duck, frequency, seconds);
  auto s = std::make_unique<Sound>("tone", SynthDefs::ParseSound(Json::Parse(json, "tone.json"), "tone.json"));
  s->Render(kRate);
  return s;
}

class MixerTest : public ::testing::Test {
 protected:
  void Play(const Sound* s, float volume = 1, float pitch = 1, float pan = 0) {
    ASSERT_TRUE(mixer.Post({Mixer::Command::Kind::Play, s, nullptr, volume, pitch, pan}));
  }
  void Send(Mixer::Command::Kind kind, bool flag) { mixer.Post({kind, nullptr, nullptr, 1, 1, 0, flag}); }
  // The next `seconds` of output, interleaved.
  std::vector<float> Render(float seconds) {
    std::vector<float> out(2 * size_t(seconds * kRate + 0.5f));
    mixer.Render(out.data(), static_cast<int>(out.size() / 2));
    return out;
  }
  Mixer mixer;
};

const float kMinus12Db = std::pow(10.0f, -12.0f / 20.0f);  // 0.251
}  // namespace

TEST_F(MixerTest, ASoundStartsAtTheNextBlockAtItsLevelAndPan) {
  auto tone = Tone(500, 0.2f);
  Play(tone.get());
  const std::vector<float> out = Render(0.3f);
  const auto left = AudioSignal::Channel(out, 0), right = AudioSignal::Channel(out, 1);
  EXPECT_LT(AudioSignal::Onset(left, 0.01f), 48u);  // within a millisecond of the block's start
  EXPECT_NEAR(AudioSignal::Peak(left), kMinus12Db, 0.01f);
  EXPECT_NEAR(AudioSignal::Peak(right), kMinus12Db, 0.01f);
  EXPECT_LT(AudioSignal::Peak(left, size_t(0.21 * kRate)), 1e-4f);  // over after 0.2 s

  Play(tone.get(), 0.5f, 1, -1);
  const std::vector<float> panned = Render(0.1f);
  // Hard left: equal power puts sqrt(2) x the centre's share there and nothing right.
  EXPECT_NEAR(AudioSignal::Peak(AudioSignal::Channel(panned, 0)), 0.5f * kMinus12Db * std::sqrt(2.0f), 0.01f);
  EXPECT_LT(AudioSignal::Peak(AudioSignal::Channel(panned, 1)), 1e-4f);
}

TEST_F(MixerTest, PitchPlaysFasterAndHigher) {
  auto tone = Tone(400, 0.4f);
  Play(tone.get(), 1, 2);
  const auto left = AudioSignal::Channel(Render(0.5f), 0);
  EXPECT_NEAR(AudioSignal::CrossingRate(left, 0, size_t(0.15 * kRate), kRate), 800, 10);
  EXPECT_LT(AudioSignal::Peak(left, size_t(0.21 * kRate)), 1e-4f);  // half as long
}

TEST_F(MixerTest, ThirtyOfOneSoundInOneFrameMakeOneFullerSoundNotARoar) {
  auto tone = Tone(300, 0.3f);
  for (int i = 0; i < 30; ++i) Play(tone.get());
  const auto left = AudioSignal::Channel(Render(0.2f), 0);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::World), 1);
  // Louder than one, but at most twice one: never thirty times.
  EXPECT_GT(AudioSignal::Peak(left), kMinus12Db * 1.2f);
  EXPECT_LE(AudioSignal::Peak(left), kMinus12Db * 2.0f + 1e-3f);
}

TEST_F(MixerTest, BeyondItsLimitASoundsOldestVoiceGivesWay) {
  auto tone = Tone(300, 1.0f, -12, "world", 0.01f, 2);
  for (int i = 0; i < 4; ++i) {
    Play(tone.get());
    Render(0.05f);  // past the cooldown each time
  }
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::World), 2);
}

TEST_F(MixerTest, WithEveryEffectVoiceBusyANewSoundTakesTheOldestVoice) {
  // A short blip takes the first voice; then one long sound per voice, a block apart, the first
  // of them hard left and every later one hard right. A later one takes the blip's voice once it
  // has ended, so the oldest sound does not sit in the first voice. With every voice busy, a
  // newcomer must end that oldest sound: the left falls silent and every later sound plays on.
  auto blip = Tone(3000, 0.03f, -30);
  std::vector<std::unique_ptr<Sound>> tones;
  for (int i = 0; i <= Mixer::kEffectVoices; ++i) tones.push_back(Tone(200.0f + 11.0f * i, 2.0f, -30));
  Play(blip.get());
  for (int i = 0; i < Mixer::kEffectVoices; ++i) {
    Play(tones[size_t(i)].get(), 1, 1, i == 0 ? -1.0f : 1.0f);
    Render(128.0f / kRate);
  }
  ASSERT_EQ(mixer.ActiveVoices(Audio::Bus::World), Mixer::kEffectVoices);
  EXPECT_GT(AudioSignal::Peak(AudioSignal::Channel(Render(0.05f), 0)), 0.01f);

  Play(tones.back().get(), 1, 1, 1.0f);
  const auto left = AudioSignal::Channel(Render(0.2f), 0);
  EXPECT_EQ(mixer.VoicesOf(tones.front().get()), 0) << "the oldest sound gives way";
  for (int i = 1; i <= Mixer::kEffectVoices; ++i) EXPECT_EQ(mixer.VoicesOf(tones[size_t(i)].get()), 1) << "sound " << i;
  EXPECT_LT(AudioSignal::Peak(left, size_t(0.05 * kRate)), 1e-4f) << "the oldest sound still sounds";
}

TEST_F(MixerTest, TheLimiterKeepsAPileOfLoudSoundsUnderMinusOneDecibel) {
  std::vector<std::unique_ptr<Sound>> tones;
  for (int i = 0; i < 24; ++i) {
    tones.push_back(Tone(100.0f + 37.0f * i, 0.5f, -1));
    Play(tones.back().get(), 1, 1, (i % 3 - 1) * 0.8f);
  }
  const std::vector<float> out = Render(0.6f);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::World), 0);
  EXPECT_LE(AudioSignal::Peak(out), std::pow(10.0f, -1.0f / 20.0f));
  // Not squashed to nothing either.
  EXPECT_GT(AudioSignal::Rms(out, 0, size_t(0.4 * kRate) * 2), 0.2f);
}

TEST_F(MixerTest, APausedWorldHoldsItsSoundsWhileButtonClicksPlayOn) {
  auto world = Tone(300, 0.5f);
  auto click = Tone(2000, 0.1f, -12, "interface");
  Play(world.get());
  Render(0.2f);
  Send(Mixer::Command::Kind::WorldPaused, true);
  Play(click.get());
  const auto paused = AudioSignal::Channel(Render(1.0f), 0);
  // The world fades out within its bus fade; the click sounds in full.
  EXPECT_NEAR(AudioSignal::CrossingRate(paused, 0, size_t(0.1 * kRate), kRate), 2000, 60);
  EXPECT_LT(AudioSignal::Peak(paused, size_t(0.2 * kRate)), 1e-4f);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::World), 1);
  Send(Mixer::Command::Kind::WorldPaused, false);
  const auto resumed = AudioSignal::Channel(Render(0.5f), 0);
  // The 0.3 s the tone had left play after the pause, then it ends.
  EXPECT_NEAR(AudioSignal::Peak(resumed, size_t(0.1 * kRate), size_t(0.25 * kRate)), kMinus12Db, 0.01f);
  EXPECT_LT(AudioSignal::Peak(resumed, size_t(0.4 * kRate)), 1e-4f);
}

TEST_F(MixerTest, EachBusHasItsOwnVolume) {
  auto world = Tone(300, 1.0f);
  auto click = Tone(2000, 1.0f, -12, "interface");
  mixer.Post({Mixer::Command::Kind::Volume, nullptr, nullptr, 0.5f, float(int(Audio::Bus::World))});
  Play(world.get(), 1, 1, -1);  // left
  Play(click.get(), 1, 1, 1);   // right
  const std::vector<float> out = Render(0.5f);
  const float hardPan = kMinus12Db * std::sqrt(2.0f);
  EXPECT_NEAR(AudioSignal::Peak(AudioSignal::Channel(out, 0), size_t(0.2 * kRate)), 0.5f * hardPan, 0.01f);
  EXPECT_NEAR(AudioSignal::Peak(AudioSignal::Channel(out, 1), size_t(0.2 * kRate)), hardPan, 0.01f);
}

TEST_F(MixerTest, TheSwitchSilencesMusicAndEffectsApart) {
  auto effect = Tone(300, 1.0f);
  Play(effect.get());
  Send(Mixer::Command::Kind::EffectsOn, false);
  const auto off = AudioSignal::Channel(Render(0.5f), 0);
  EXPECT_LT(AudioSignal::Peak(off, size_t(0.1 * kRate)), 1e-4f);
  Send(Mixer::Command::Kind::EffectsOn, true);
  EXPECT_GT(AudioSignal::Peak(AudioSignal::Channel(Render(0.3f), 0), size_t(0.1 * kRate)), 0.2f);
}

TEST_F(MixerTest, AnEffectSwitchedOffWhileItSoundsFadesOutRatherThanClicks) {
  auto effect = Tone(300, 1.0f);
  Play(effect.get());
  Render(0.1f);
  Send(Mixer::Command::Kind::EffectsOn, false);
  const auto fading = AudioSignal::Channel(Render(0.2f), 0);
  EXPECT_GT(AudioSignal::Peak(fading, size_t(0.02 * kRate), size_t(0.04 * kRate)), 0.05f);
  EXPECT_LT(AudioSignal::Peak(fading, size_t(0.1 * kRate)), 1e-6f);
}

namespace {
// One bell-like note per step at 120 beats a minute, two steps a beat: a step is 0.25 s.
std::unique_ptr<MusicTrack> TwoNoteTrack() {
  const char* json = R"({"tempo": 120, "stepsPerBeat": 2, "instruments": {"bell": {"baseNote": "A4", "sound": {
      "peak": -12, "layers": [{"wave": "sine", "note": "A4", "attack": 0, "decay": 0, "sustain": 1, "hold": 0.1, "release": 0.001}]}}},
      "patterns": {"A": {"bell": "A4 . A5 ."}}, "order": ["A"]})";
  auto t = MusicTrack::Parse("music/test", Json::Parse(json, "test.json"), "test.json");
  t->Render(kRate);
  return t;
}
}  // namespace

TEST_F(MixerTest, TheSequencerPlaysEachNoteOnItsStepAtItsPitchAndLoops) {
  auto track = TwoNoteTrack();
  mixer.Post({Mixer::Command::Kind::Music, nullptr, track.get(), 0.001f});
  const auto left = AudioSignal::Channel(Render(1.2f), 0);
  // Steps 0 and 2 sound: at 0 s (A4, 440 Hz) and 0.5 s (A5, 880 Hz); the loop comes back at 1 s.
  // A track fades in over at least 10 ms.
  EXPECT_LT(AudioSignal::Onset(left, 0.05f), 480u);
  EXPECT_NEAR(AudioSignal::CrossingRate(left, 2000, 4800, kRate), 440, 20);
  EXPECT_LT(AudioSignal::Peak(left, size_t(0.15 * kRate), size_t(0.49 * kRate)), 1e-3f);
  EXPECT_NEAR(double(AudioSignal::Onset(left, 0.05f, size_t(0.2 * kRate))), 0.5 * kRate, 5);
  EXPECT_NEAR(AudioSignal::CrossingRate(left, size_t(0.51 * kRate), size_t(0.55 * kRate), kRate), 880, 30);
  EXPECT_NEAR(double(AudioSignal::Onset(left, 0.05f, size_t(0.7 * kRate))), 1.0 * kRate, 5);
}

TEST_F(MixerTest, MusicDucksUnderAFanfareAndComesBack) {
  auto track = TwoNoteTrack();
  auto fanfare = Tone(3000, 0.05f, -12, "interface", 0.03f, 1, 1.0f);
  mixer.Post({Mixer::Command::Kind::Music, nullptr, track.get(), 0.001f});
  const float full = AudioSignal::Peak(AudioSignal::Channel(Render(1.0f), 0), 0, size_t(0.2 * kRate));
  Play(fanfare.get());
  const auto ducked = AudioSignal::Channel(Render(2.0f), 0);
  // Notes at 0.5 s (under the duck, faded down to 0.3) and 1.5 s (after it, back up).
  EXPECT_NEAR(AudioSignal::Peak(ducked, size_t(0.5 * kRate), size_t(0.6 * kRate)), full * 0.3f, full * 0.03f);
  EXPECT_NEAR(AudioSignal::Peak(ducked, size_t(1.5 * kRate), size_t(1.6 * kRate)), full, full * 0.03f);
}

TEST(Mixer, ASoundJustPlayedByAnEarlierMixerPlaysInANewOne) {
  // The cooldown belongs to the mixer that started the sound: an output closed and opened again
  // (a new mixer counting from frame 0) must not take the sound for a repeat and drop it.
  auto tone = Tone(300, 0.2f);
  std::vector<float> out(2 * 4800);
  for (int run = 0; run < 2; ++run) {
    Mixer mixer;
    mixer.Post({Mixer::Command::Kind::Play, tone.get(), nullptr, 1, 1, 0});
    mixer.Render(out.data(), 4800);
    EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::World), 1) << "run " << run;
  }
}

TEST_F(MixerTest, ANewTrackFadesTheOldOneOutAndItsNotesGo) {
  // Two-second notes, one a second: they outlast a fade.
  const char* json = R"({"tempo": 60, "stepsPerBeat": 1, "instruments": {"pad": {"sound": {
      "layers": [{"wave": "sine", "note": "C4", "attack": 0, "decay": 0, "sustain": 1, "hold": 2, "release": 0.001}]}}},
      "patterns": {"A": {"pad": "C4"}}, "order": ["A"]})";
  auto first = MusicTrack::Parse("music/a", Json::Parse(json, "a.json"), "a.json");
  auto second = MusicTrack::Parse("music/b", Json::Parse(json, "b.json"), "b.json");
  first->Render(kRate);
  second->Render(kRate);
  mixer.Post({Mixer::Command::Kind::Music, nullptr, first.get(), 0.001f});
  Render(0.05f);
  mixer.Post({Mixer::Command::Kind::Music, nullptr, second.get(), 0.2f});
  Render(0.05f);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::Music), 2);  // the old note fading, the new one rising
  Render(0.2f);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::Music), 1);  // faded out: its note is gone
  mixer.Post({Mixer::Command::Kind::Music, nullptr, nullptr, 0.1f});
  Render(0.2f);
  EXPECT_EQ(mixer.ActiveVoices(Audio::Bus::Music), 0);
  EXPECT_LT(AudioSignal::Peak(AudioSignal::Channel(Render(1.0f), 0)), 1e-6f);
}

TEST_F(MixerTest, MusicPlaysOnWithTheEffectsOffAndGoesQuietWithTheMusicOff) {
  auto track = TwoNoteTrack();
  mixer.Post({Mixer::Command::Kind::Music, nullptr, track.get(), 0.001f});
  Send(Mixer::Command::Kind::EffectsOn, false);
  EXPECT_GT(AudioSignal::Peak(AudioSignal::Channel(Render(1.0f), 0)), 0.2f);
  Send(Mixer::Command::Kind::MusicOn, false);
  Render(0.2f);
  EXPECT_LT(AudioSignal::Peak(AudioSignal::Channel(Render(1.0f), 0)), 1e-6f);
}

TEST_F(MixerTest, WithBothSwitchesOffNotOneSampleOfTheFirstSoundsIsHeard) {
  // The game's start: the device may have mixed silence for a while before the saved switch and
  // the menu music reach the mixer together.
  for (float silenceBefore : {0.0f, 0.5f}) {
    SCOPED_TRACE(silenceBefore);
    Mixer fresh;
    auto track = TwoNoteTrack();
    auto effect = Tone(300, 0.3f);
    auto click = Tone(2000, 0.1f, -12, "interface");
    std::vector<float> out(2 * size_t(0.5f * kRate));
    if (silenceBefore > 0) fresh.Render(out.data(), static_cast<int>(silenceBefore * kRate));
    fresh.Post({Mixer::Command::Kind::MusicOn, nullptr, nullptr, 1, 1, 0, false});
    fresh.Post({Mixer::Command::Kind::EffectsOn, nullptr, nullptr, 1, 1, 0, false});
    fresh.Post({Mixer::Command::Kind::Music, nullptr, track.get(), 0.5f});
    fresh.Post({Mixer::Command::Kind::Play, effect.get(), nullptr, 1, 1, 0});
    fresh.Post({Mixer::Command::Kind::Play, click.get(), nullptr, 1, 1, 0});
    fresh.Render(out.data(), static_cast<int>(out.size() / 2));
    EXPECT_EQ(AudioSignal::Peak(AudioSignal::Channel(out, 0)), 0.0f);
    EXPECT_EQ(AudioSignal::Peak(AudioSignal::Channel(out, 1)), 0.0f);
  }
}
