/*
 * Builds a SoundDef from parsed data, starting at the structs' defaults and reading each field
 * with its allowed range. ParseSound takes the sound's own fields first, then hands each entry of
 * the layer list to ParseLayer, which appends one LayerDef or, given a list of notes, one per
 * note. Faults are raised with the path of the field they concern.
 */
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioData.h"
#include "engine/audio/SynthDef.h"

namespace {
struct Named {
  const char* name;
  int value;
};

// Finds the table row whose name equals the text and returns its value. The list of names grows
// while the loop runs, so it is complete by the time nothing has matched and the message needs it.
template <class E, size_t N>
E Choice(const AudioData& d, const char* key, E fallback, const Named (&names)[N]) {
  const DataValue* v = d.Text(key);
  if (!v) return fallback;
  std::string list;
  for (const Named& n : names) {
    if (v->AsString() == n.name) return static_cast<E>(n.value);
    if (!list.empty()) list += ", ";
    list += n.name;
  }
  d.Fail(*v, d.PathOf(key), "expected one of " + list + ", got " + v->Describe());
}

constexpr Named kWaves[] = {{"sine", int(Wave::Sine)}, {"triangle", int(Wave::Triangle)},
                            {"square", int(Wave::Square)}, {"saw", int(Wave::Saw)}, {"noise", int(Wave::Noise)}};
constexpr Named kFilters[] = {{"none", int(FilterType::None)}, {"lowpass", int(FilterType::Lowpass)},
                              {"highpass", int(FilterType::Highpass)}, {"bandpass", int(FilterType::Bandpass)}};
// Effects only: the music bus belongs to the tracks' instruments.
constexpr Named kBuses[] = {{"world", int(Audio::Bus::World)}, {"interface", int(Audio::Bus::Interface)}};

float NoteOrFail(const AudioData& d, const DataValue& v, const std::string& path) {
  if (!v.IsString()) d.Fail(v, path, "expected a note name such as \"C4\", got " + v.Describe());
  const int midi = SynthDefs::NoteNumber(v.AsString());
  if (midi < 0) d.Fail(v, path, "expected a note name such as \"C4\" or \"F#3\", got " + v.Describe());
  return SynthDefs::NoteFrequency(midi);
}

// One layer entry; with "notes" it stands for one layer per note, "noteGap" seconds apart.
void ParseLayer(const AudioData& d, std::vector<LayerDef>& out) {
  d.ExpectRecord();
  d.OnlyKeys({"wave", "frequency", "note", "frequencyEnd", "noteEnd", "duty", "vibratoRate", "vibratoDepth", "delay",
              "attack", "decay", "sustain", "hold", "release", "volume", "filter", "cutoff", "cutoffEnd", "resonance",
              "notes", "noteGap"});
  LayerDef l;
  l.wave = Choice(d, "wave", Wave::Sine, kWaves);
  d.Number("frequency", l.frequency, 1, 24000);
  // Read after "frequency", so the note wins when both are given; "noteEnd" wins over
  // "frequencyEnd" the same way.
  if (const DataValue* n = d.Value().Find("note")) l.frequency = NoteOrFail(d, *n, d.PathOf("note"));
  d.Number("frequencyEnd", l.frequencyEnd, 0, 24000);
  if (const DataValue* n = d.Value().Find("noteEnd")) l.frequencyEnd = NoteOrFail(d, *n, d.PathOf("noteEnd"));
  d.Number("duty", l.duty, 0.05f, 0.95f);
  d.Number("vibratoRate", l.vibratoRate, 0, 40);
  d.Number("vibratoDepth", l.vibratoDepth, 0, 12);
  d.Number("delay", l.delay, 0, 30);
  d.Number("attack", l.attack, 0, 30);
  d.Number("decay", l.decay, 0, 30);
  d.Number("sustain", l.sustain, 0, 1);
  d.Number("hold", l.hold, 0, 60);
  d.Number("release", l.release, 0, 30);
  d.Number("volume", l.volume, 0, 4);
  l.filter = Choice(d, "filter", FilterType::None, kFilters);
  d.Number("cutoff", l.cutoff, 10, 22000);
  d.Number("cutoffEnd", l.cutoffEnd, 0, 22000);
  d.Number("resonance", l.resonance, 0.1f, 20);
  // Each of the four times may be 0 alone, but not all together: RenderLayer divides by their sum.
  // The delay does not count.
  if (l.Length() <= 0) d.Fail(d.Value(), d.PathOf("release"), "the layer lasts no time (attack + decay + hold + release is 0)");

  const DataValue* notes = d.Value().Find("notes");
  if (!notes) {
    out.push_back(l);
    return;
  }
  // An empty list would add no layer at all, so it fails like a wrong type.
  if (!notes->IsList() || notes->Size() == 0) d.Fail(*notes, d.PathOf("notes"), "expected a list of note names, got " + notes->Describe());
  float gap = 0.1f;
  d.Number("noteGap", gap, 0, 10);
  // The slide is kept as a ratio, so each note covers the same interval: 440 to 220 gives 0.5, and
  // a note at 523 Hz then ends near 262.
  const float slide = l.frequencyEnd > 0 ? l.frequencyEnd / l.frequency : 0.0f;
  for (size_t i = 0; i < notes->Size(); ++i) {
    LayerDef n = l;
    n.frequency = NoteOrFail(d, (*notes)[i], d.PathOf("notes[" + std::to_string(i) + "]"));
    n.frequencyEnd = slide > 0 ? n.frequency * slide : 0.0f;
    // The gap adds to the layer's own delay: with delay 0.2 and gap 0.1 the third note starts at
    // 0.4.
    n.delay = l.delay + gap * static_cast<float>(i);
    out.push_back(n);
  }
}
}  // namespace

namespace SynthDefs {
// Takes one capital letter, at most one accidental and one octave digit from 0 to 8; lower-case
// letters and longer names give -1.
int NoteNumber(const std::string& name) {
  // Semitones above the C of the same octave. Octave numbers change at C, so A and B hold the
  // largest values though they come first.
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semis = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++semis, ++i;
  else if (name[i] == 'b') --semis, ++i;
  // The size test also turns away a name that ends before its digit, such as "F#", where i is
  // already 2.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  // "F#3" gives (3 + 1) * 12 + 6 = 54, and "Cb4" gives 59, the same as "B3". The lowest result is
  // 11 for "Cb0", so -1 cannot be mistaken for a note.
  return (name[i] - '0' + 1) * 12 + semis;
}

// Twelve semitones double the frequency: 69 gives 440 and 57 gives 220.
float NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f); }

SoundDef ParseSound(const DataValue& v, const std::string& file) {
  AudioData d(file, v, "");
  d.ExpectRecord();
  d.OnlyKeys({"layers", "peak", "volume", "bus", "limit", "cooldown", "duckMusic", "seed"});
  SoundDef s;
  d.Number("peak", s.peakDb, -60, -1);
  d.Number("volume", s.volume, 0, 1);
  s.bus = Choice(d, "bus", Audio::Bus::World, kBuses);
  d.Whole("limit", s.limit, 1, 16);
  d.Number("cooldown", s.cooldown, 0, 10);
  d.Number("duckMusic", s.duckMusic, 0, 30);
  d.Number("seed", s.seed, 0, 1e6f);
  const DataValue* layers = v.Find("layers");
  // Size is asked only of a list. A missing key has no place of its own, so the fault is put on
  // the sound's value.
  if (!layers || !layers->IsList() || layers->Size() == 0)
    d.Fail(layers ? *layers : v, "layers", "expected a list of at least one layer" + (layers ? ", got " + layers->Describe() : std::string()));
  // The index goes into the path, so a fault in the third entry is reported under layers[2].
  for (size_t i = 0; i < layers->Size(); ++i)
    ParseLayer(AudioData(file, (*layers)[i], "layers[" + std::to_string(i) + "]"), s.layers);
  return s;
}
}  // namespace SynthDefs
