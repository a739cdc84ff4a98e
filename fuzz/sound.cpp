// A sound file or, with the first byte odd, a music track: parsed and rendered at the mixer's
// rate, as the game does when a scene names it.
#include "FuzzSupport.h"
#include "core/audio/Audio.h"
#include "core/data/Json.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SynthDef.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool music = data[0] & 1;
  Fuzz::ExpectOnlyDataErrors([&] {
    DataValue tree = Json::Parse(Fuzz::Text(data + 1, size - 1), "fuzz.json");
    if (music) {
      MusicTrack::Parse("music/fuzz", tree, "fuzz.json")->Render(Audio::kSampleRate);
    } else {
      Sound sound("fuzz", SynthDefs::ParseSound(tree, "fuzz.json"));
      sound.Render(Audio::kSampleRate);
    }
  });
  return 0;
}
