#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/data/Json.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthDef.h"
#include "support/AudioSignal.h"

namespace {
constexpr int kSampleRate = 48000;

SoundDef Parse(const std::string& json) { return SynthDefs::ParseSound(Json::Parse(json, "test.json"), "test.json"); }
}  // namespace

TEST(Synth, ASineRendersAtItsPitchForItsEnvelopeAndPeaksAtTheGivenLevel) {
  // 10 ms attack, 90 ms decay to 0.5, 100 ms hold, 100 ms release: 0.3 s in all.
  const SoundDef def = Parse(R"({"peak": -6, "layers": [{"wave": "sine", "frequency": 1000,
      "attack": 0.01, "decay": 0.09, "sustain": 0.5, "hold": 0.1, "release": 0.1}]})");
  const std::vector<float> s = Synth::Render(def, kSampleRate);
  EXPECT_NEAR(s.size(), 0.3 * kSampleRate, 2);
  EXPECT_NEAR(AudioSignal::Peak(s), std::pow(10.0f, -6.0f / 20.0f), 1e-4f);  // 0.501
  EXPECT_NEAR(AudioSignal::CrossingRate(s, 0, s.size(), kSampleRate), 1000, 5);
  // The hold sits at half the peak; the end has faded out.
  EXPECT_NEAR(AudioSignal::Peak(s, size_t(0.12 * kSampleRate), size_t(0.19 * kSampleRate)), 0.501f * 0.5f, 0.01f);
  EXPECT_LT(AudioSignal::Peak(s, s.size() - 48), 0.01f);
}

TEST(Synth, WithNoDecayAndNoHoldTheReleaseFallsFromFullLevelWhateverTheSustain) {
  // 10 ms attack straight into a 200 ms release: the sustain level is never reached, so halfway
  // through the release the tone is at half of its peak, and it still sounds near the end.
  for (const char* sustain : {"0", "0.4", "1"}) {
    char json[512];
    std::snprintf(json, sizeof json, R"({"peak": -6, "layers": [{"wave": "sine", "frequency": 1000,
        "attack": 0.01, "decay": 0, "sustain": %s, "hold": 0, "release": 0.2}]})", sustain);
    const std::vector<float> s = Synth::Render(Parse(json), kSampleRate);
    const float peak = std::pow(10.0f, -6.0f / 20.0f);
    ASSERT_NEAR(AudioSignal::Peak(s), peak, 1e-4f) << "sustain " << sustain;
    // Two periods from 0.109 s: the envelope there is 1 - 0.099 / 0.2.
    EXPECT_NEAR(AudioSignal::Peak(s, size_t(0.109 * kSampleRate), size_t(0.111 * kSampleRate)), peak * 0.505f, 0.01f) << "sustain " << sustain;
    EXPECT_NEAR(AudioSignal::Peak(s, size_t(0.189 * kSampleRate), size_t(0.191 * kSampleRate)), peak * 0.105f, 0.01f) << "sustain " << sustain;
  }
}

TEST(Synth, APitchSlideMovesFromItsStartToItsEnd) {
  const SoundDef def = Parse(R"({"layers": [{"wave": "triangle", "frequency": 200, "frequencyEnd": 800,
      "attack": 0, "decay": 0, "sustain": 1, "hold": 1, "release": 0.001}]})");
  const std::vector<float> s = Synth::Render(def, kSampleRate);
  // Exponential: a quarter of the way in it is at 200 * 4^0.25 = 283 Hz, three quarters at 566 Hz.
  EXPECT_NEAR(AudioSignal::CrossingRate(s, size_t(0.2 * kSampleRate), size_t(0.3 * kSampleRate), kSampleRate), 283, 12);
  EXPECT_NEAR(AudioSignal::CrossingRate(s, size_t(0.7 * kSampleRate), size_t(0.8 * kSampleRate), kSampleRate), 566, 15);
}

TEST(Synth, ALowpassTakesTheHighsOffNoise) {
  const char* noise = R"({"layers": [{"wave": "noise", "frequency": 24000, "attack": 0, "decay": 0, "sustain": 1, "hold": 0.5, "release": 0.001%s}]})";
  char plain[512], filtered[512];
  std::snprintf(plain, sizeof plain, noise, "");
  std::snprintf(filtered, sizeof filtered, noise, R"(, "filter": "lowpass", "cutoff": 300)");
  // The sample-to-sample change measures the highs: for white noise its size is sqrt(2) times the
  // noise's own, under 300 Hz a small fraction of it.
  auto roughness = [](const std::vector<float>& s) {
    std::vector<float> d(s.size() - 1);
    for (size_t i = 1; i < s.size(); ++i) d[i - 1] = s[i] - s[i - 1];
    return AudioSignal::Rms(d) / AudioSignal::Rms(s);
  };
  EXPECT_NEAR(roughness(Synth::Render(Parse(plain), kSampleRate)), std::sqrt(2.0f), 0.05f);
  EXPECT_LT(roughness(Synth::Render(Parse(filtered), kSampleRate)), 0.1f);
}

TEST(Synth, NotesMakeOneLayerEachTheirGapApart) {
  const SoundDef def = Parse(R"({"layers": [{"wave": "sine", "notes": ["A4", "A5"], "noteGap": 0.25,
      "attack": 0.001, "decay": 0.2, "release": 0.01}]})");
  ASSERT_EQ(def.layers.size(), 2u);
  EXPECT_NEAR(def.layers[1].delay, 0.25f, 1e-6f);
  const std::vector<float> s = Synth::Render(def, kSampleRate);
  EXPECT_NEAR(AudioSignal::CrossingRate(s, 0, size_t(0.15 * kSampleRate), kSampleRate), 440, 8);
  EXPECT_NEAR(AudioSignal::CrossingRate(s, size_t(0.26 * kSampleRate), size_t(0.4 * kSampleRate), kSampleRate), 880, 12);
}

TEST(Synth, TheSameDefinitionRendersTheSameSamples) {
  const SoundDef def = Parse(R"({"layers": [{"wave": "noise", "frequency": 3000, "decay": 0.1}]})");
  EXPECT_EQ(Synth::Render(def, kSampleRate), Synth::Render(def, kSampleRate));
}

TEST(NoteNames, NameTheirMidiNumbers) {
  // Octaves start at C and C4 is 60, so F#3 is 12 * (3 + 1) + 6 = 54. A result of -1 means the
  // name is refused, as for a missing octave, a second digit or a small letter.
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C0", 12}, {"B8", 119},
               {"H4", -1}, {"C", -1}, {"C#", -1}, {"C44", -1}, {"c4", -1}, {"E#x", -1}};
  for (const auto& c : cases) EXPECT_EQ(SynthDefs::NoteNumber(c.name), c.midi) << c.name;
  EXPECT_NEAR(SynthDefs::NoteFrequency(69), 440.0f, 1e-3f);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.63 Hz.
  EXPECT_NEAR(SynthDefs::NoteFrequency(60), 261.63f, 0.01f);
}
