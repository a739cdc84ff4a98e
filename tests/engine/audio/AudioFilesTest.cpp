/*
 * Feeds broken sound and music JSON to the parsers and compares the error text, then loads the
 * game's own files under assets/sounds and measures them as audio. Fault turns a DataError into a
 * string, which lets one table hold all the error cases. Files in a music folder are parsed,
 * rendered and played through a Mixer, while the others are rendered straight by Synth. The tests
 * on real files find them through CAROM_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Synth.h"
#include "support/AudioSignal.h"

namespace {
// Json::Parse sits inside the try as well, so a syntax slip in a test case comes back as its own
// message and fails the comparison. Exceptions other than DataError pass through to the test.
std::string Fault(const std::string& json, bool track = false) {
  try {
    DataValue v = Json::Parse(json, "bad.json");
    if (track) MusicTrack::Parse("music/bad", v, "bad.json");
    else SynthDefs::ParseSound(v, "bad.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no fault)";
}
}  // namespace

TEST(SoundFiles, AFaultNamesTheFileTheLineAndTheField) {
  // The raw strings keep their line breaks, and the expected line numbers count them: "atack"
  // stands after one break, hence bad.json:2. Joining or splitting lines in a case changes its
  // answer. List indexes count from 0 but pattern steps from 1, so X4 in "C4 . X4 ." is step 3.
  const struct {
    const char* json;
    bool track;
    const char* message;
  } cases[] = {
      {R"({"layers": [
            {"wave": "sine", "atack": 0.1}]})", false,
       "bad.json:2: field \"layers[0].atack\": unknown key"},
      {R"({"peak": 0, "layers": [{"wave": "sine"}]})", false,
       "bad.json:1: field \"peak\": expected a number from -60 to -1, got 0"},
      {R"({"layers": [{"wave": "buzz"}]})", false,
       "bad.json:1: field \"layers[0].wave\": expected one of sine, triangle, square, saw, noise, got \"buzz\""},
      {R"({"layers": []})", false, "bad.json:1: field \"layers\": expected a list of at least one layer"},
      {R"({"layers": [{"notes": ["C4", "Q4"]}]})", false,
       "bad.json:1: field \"layers[0].notes[1]\": expected a note name such as \"C4\" or \"F#3\", got \"Q4\""},
      {R"({"limit": 0, "layers": [{"wave": "sine"}]})", false,
       "bad.json:1: field \"limit\": expected a whole number from 1 to 16, got 0"},
      {R"({"instruments": {"bell": {"sound": {"layers": [{"wave": "sine"}]}}},
           "patterns": {"A": {"bell": "C4 . .", "drum": "C4 . ."}}, "order": ["A"]})", true,
       "bad.json:2: field \"patterns.A.drum\": no instrument of that name"},
      {R"({"instruments": {"bell": {"sound": {"layers": [{"wave": "sine"}]}}, "pad": {"sound": {"layers": [{"wave": "sine"}]}}},
           "patterns": {"A": {"bell": "C4 . . .", "pad": "C4 . ."}}, "order": ["A"]})", true,
       "bad.json:2: field \"patterns.A.pad\": has 3 steps where the pattern's first lane has 4"},
      {R"({"instruments": {"bell": {"sound": {"layers": [{"wave": "sine"}]}}},
           "patterns": {"A": {"bell": "C4 . X4 ."}}, "order": ["A"]})", true,
       "bad.json:2: field \"patterns.A.bell\": step 3: \"X4\" is not a note"},
      {R"({"instruments": {"bell": {"sound": {"layers": [{"wave": "sine"}]}}},
           "patterns": {"A": {"bell": "C4"}}, "order": ["A", "B"]})", true,
       "bad.json:2: field \"order[1]\": no pattern named \"B\""},
      {R"({"instruments": {"bell": {"sound": {"layers": [
            {"wave": "sine", "decay": -1}]}}}, "patterns": {}, "order": []})", true,
       "bad.json:2: in instruments.bell.sound: field \"layers[0].decay\": expected a number from 0 to 30, got -1"},
  };
  // rfind with position 0 can match only at the very start, so this is a prefix test: the real
  // message may go on after the expected text.
  for (const auto& c : cases) EXPECT_EQ(Fault(c.json, c.track).rfind(c.message, 0), 0u) << Fault(c.json, c.track);
}

// Every sound of the game stays at or under -1 dBFS by itself, and every music track mixed alone
// stays under the output limiter's ceiling, so the limiter only works when effects pile up.
TEST(SoundFiles, EverySoundOfTheGameAndEveryTrackPeaksAtOrBelowMinusOneDecibel) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CAROM_SOURCE_DIR) / "assets/sounds";
  // Decibels to amplitude: 10^(-1/20) is about 0.891.
  const float minusOneDb = std::pow(10.0f, -1.0f / 20.0f);
  int sounds = 0, tracks = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = entry.path().string();
    const DataValue v = Json::ReadFile(path);
    // Only the direct parent folder decides the kind, so a file in a folder below music would be
    // parsed as a plain sound.
    if (entry.path().parent_path().filename() == "music") {
      auto track = MusicTrack::Parse("music/" + entry.path().stem().string(), v, path);
      track->Render(48000);
      EXPECT_GE(track->LengthSeconds(), 16.0f) << path;
      Mixer mixer;
      mixer.Post({Mixer::Command::Kind::Music, nullptr, track.get(), 0.01f});
      // Length times rate is cut to whole frames before doubling, which keeps the two interleaved
      // channels paired: 16 s gives 768000 frames and 1536000 floats. Render counts frames, hence
      // the half below.
      std::vector<float> out(2 * size_t(track->LengthSeconds() * 48000));
      mixer.Render(out.data(), static_cast<int>(out.size() / 2));
      // 0.8 is about -1.9 dB, a tighter bound than the 0.891 a single sound may reach.
      EXPECT_LT(AudioSignal::Peak(out), 0.8f) << path;
      EXPECT_GT(AudioSignal::Rms(out), 0.02f) << path << ": hardly audible";
      ++tracks;
    } else {
      const std::vector<float> s = Synth::Render(SynthDefs::ParseSound(v, path), 48000);
      EXPECT_LE(AudioSignal::Peak(s), minusOneDb) << path;
      EXPECT_GT(AudioSignal::Peak(s), 0.05f) << path << ": hardly audible";
      ++sounds;
    }
  }
  // A folder without JSON files would run the loop without one check, so the counts make that a
  // failure.
  EXPECT_GT(sounds, 0) << "no sound files under " << dir;
  EXPECT_GT(tracks, 0) << "no music tracks under " << dir;
}

TEST(SoundFiles, ThePlayTrackLastsAMinuteOrMore) {
  const std::string path = std::string(CAROM_SOURCE_DIR) + "/assets/sounds/music/Play.json";
  // The length is read straight after parsing, with no Render call.
  EXPECT_GE(MusicTrack::Parse("music/Play", Json::ReadFile(path), path)->LengthSeconds(), 60.0f);
}
