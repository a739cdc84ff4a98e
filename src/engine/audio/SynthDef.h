#pragma once
#include <string>
#include <vector>

#include "core/audio/Audio.h"
#include "core/data/DataValue.h"

// The parameters of one synthesized sound, as written in its file. A sound is a list of layers
// mixed together; each layer is one oscillator (or noise) with its own pitch slide, envelope and
// filter, started after its delay. Times are seconds, frequencies hertz.
enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct LayerDef {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;     // start pitch ("note": "C4" sets it too)
  float frequencyEnd = 0.0f;    // slides to it over the layer (exponentially); 0: no slide
  float duty = 0.5f;            // square waves: share of the period that is high
  float vibratoRate = 0.0f;     // hertz
  float vibratoDepth = 0.0f;    // semitones
  float delay = 0.0f;
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;         // level after the decay, 0..1
  float hold = 0.0f;            // time at the sustain level
  float release = 0.05f;
  float volume = 1.0f;
  FilterType filter = FilterType::None;
  float cutoff = 2000.0f;
  float cutoffEnd = 0.0f;       // slides like the pitch; 0: none
  float resonance = 0.7f;       // the filter's Q
  float Length() const { return attack + decay + hold + release; }
};

struct SoundDef {
  std::vector<LayerDef> layers;
  float peakDb = -6.0f;      // the rendered sound is scaled so its peak sits here (at most -1)
  float volume = 1.0f;       // playback level on top of that
  Audio::Bus bus = Audio::Bus::World;
  int limit = 4;             // voices of this sound at once
  float cooldown = 0.03f;    // seconds before it starts again (closer plays merge)
  float duckMusic = 0.0f;    // seconds the music stays low under it
  float seed = 1.0f;         // noise seed, so a sound renders the same every time
};

namespace SynthDefs {
// The definition in a parsed file; faults throw DataError naming `file`, the line and the field.
SoundDef ParseSound(const DataValue& v, const std::string& file);
// A note name ("C4", "F#3", "Bb2") as a MIDI number (C4 = 60, A4 = 69); -1 when not a note.
int NoteNumber(const std::string& name);
float NoteFrequency(int midi);
}  // namespace SynthDefs
