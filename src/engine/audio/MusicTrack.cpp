/*
 * Reads a track file into flat lists that the mixer can step through without parsing or looking up
 * names. Parse loads the instruments first, since lanes refer to them by name, then writes out the
 * patterns in playing order as steps, each a range in one shared list of notes. Faults in the data
 * throw, so a track is returned only when complete. Render must then give the instruments their
 * samples before their notes can sound.
 */
#include "engine/audio/MusicTrack.h"

#include <sstream>

#include "engine/audio/AudioData.h"

namespace {
// Splits at white space, so "C4 . | E4 ." gives four steps. A bar line counts as one only when it
// stands alone; "C4|" stays a single token.
std::vector<std::string> Tokens(const std::string& lane) {
  std::vector<std::string> out;
  std::istringstream in(lane);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;  // bar lines, for the reader's eye
    out.push_back(token);
  }
  return out;
}
}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::Parse(std::string name, const DataValue& v, const std::string& file) {
  auto track = std::make_unique<MusicTrack>();
  track->_name = std::move(name);
  AudioData d(file, v, "");
  d.ExpectRecord();
  d.OnlyKeys({"tempo", "stepsPerBeat", "volume", "instruments", "patterns", "order"});
  // These three may be missing; the track then keeps its own defaults.
  d.Number("tempo", track->_tempo, 20, 300);
  d.Whole("stepsPerBeat", track->_stepsPerBeat, 1, 8);
  d.Number("volume", track->_volume, 0, 1);

  const DataValue* instruments = v.Find("instruments");
  if (!instruments || !instruments->IsRecord() || instruments->Size() == 0)
    d.Fail(instruments ? *instruments : v, "instruments", "expected a record of instruments by name");
  for (size_t i = 0; i < instruments->Size(); ++i) {
    const std::string path = "instruments." + instruments->Key(i);
    AudioData id(file, (*instruments)[i], path);
    id.ExpectRecord();
    id.OnlyKeys({"sound", "baseNote", "volume", "pan"});
    Instrument in;
    in.name = instruments->Key(i);
    if (const DataValue* base = id.Text("baseNote")) {
      // A negative number means the text is no note name. Without the key, the instrument keeps
      // its default base note.
      in.baseNote = SynthDefs::NoteNumber(base->AsString());
      if (in.baseNote < 0) id.Fail(*base, id.PathOf("baseNote"), "expected a note name such as \"C4\", got " + base->Describe());
    }
    id.Number("volume", in.volume, 0, 4);
    id.Number("pan", in.pan, -1, 1);
    const DataValue* sound = (*instruments)[i].Find("sound");
    if (!sound) id.Fail((*instruments)[i], id.PathOf("sound"), "missing: the instrument's sound");
    try {
      // Each instrument owns its sound, even where two are described alike. The name joins track
      // and instrument with a slash.
      in.sound = std::make_unique<Sound>(track->_name + "/" + in.name, SynthDefs::ParseSound(*sound, file));
    } catch (const DataError& e) {
      // The sound's own message names its field from the sound's top; the instrument goes first.
      const std::string what = e.what();
      // Drops everything up to the first ": ", since the new error supplies the file and line
      // again. A message without that mark is kept whole.
      const size_t cut = what.find(": ");
      throw DataError(file, e.Line(), "in " + path + ".sound: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    }
    track->_instruments.push_back(std::move(in));
  }

  const DataValue* patterns = v.Find("patterns");
  if (!patterns || !patterns->IsRecord()) d.Fail(patterns ? *patterns : v, "patterns", "expected a record of patterns by name");
  const DataValue* order = v.Find("order");
  if (!order || !order->IsList() || order->Size() == 0) d.Fail(order ? *order : v, "order", "expected a list of pattern names");
  // A pattern named twice in the order is written out twice, and one that is not named is not
  // checked at all.
  for (size_t o = 0; o < order->Size(); ++o) {
    const DataValue& entry = (*order)[o];
    const std::string opath = "order[" + std::to_string(o) + "]";
    if (!entry.IsString()) d.Fail(entry, opath, "expected a pattern name, got " + entry.Describe());
    const DataValue* pattern = patterns->Find(entry.AsString());
    if (!pattern) d.Fail(entry, opath, "no pattern named " + entry.Describe());
    const std::string ppath = "patterns." + entry.AsString();
    if (!pattern->IsRecord() || pattern->Size() == 0) d.Fail(*pattern, ppath, "expected a record of lanes by instrument name");
    // Every lane of a pattern has the same number of steps.
    size_t steps = 0;
    std::vector<std::vector<std::string>> lanes;
    std::vector<int> laneInstrument;
    for (size_t l = 0; l < pattern->Size(); ++l) {
      const std::string lpath = ppath + "." + pattern->Key(l);
      // Notes store the instrument's index, so the mixer needs no search by name while playing.
      int instrument = -1;
      for (size_t k = 0; k < track->_instruments.size(); ++k)
        if (track->_instruments[k].name == pattern->Key(l)) instrument = static_cast<int>(k);
      if (instrument < 0) d.Fail((*pattern)[l], lpath, "no instrument of that name");
      if (!(*pattern)[l].IsString()) d.Fail((*pattern)[l], lpath, "expected a text of steps, got " + (*pattern)[l].Describe());
      lanes.push_back(Tokens((*pattern)[l].AsString()));
      if (l == 0) steps = lanes.back().size();
      else if (lanes.back().size() != steps)
        d.Fail((*pattern)[l], lpath, "has " + std::to_string(lanes.back().size()) + " steps where the pattern's first lane has " +
                                         std::to_string(steps));
      laneInstrument.push_back(instrument);
    }
    // Happens when the lanes hold only blanks or bar lines. With the check for an empty order, it
    // guarantees at least one step, which the mixer needs when it wraps round by the number of
    // steps.
    if (steps == 0) d.Fail(*pattern, ppath, "has no steps");
    for (size_t s = 0; s < steps; ++s) {
      Step step;
      // Notes of one step lie side by side, whichever lane they come from, so a start and a count
      // describe them.
      step.first = static_cast<uint32_t>(track->_notes.size());
      for (size_t l = 0; l < lanes.size(); ++l) {
        const std::string& token = lanes[l][s];
        if (token == ".") continue;
        std::istringstream chord(token);
        std::string note;
        // "C4+E4" gives two notes with the same instrument, each taking its own voice in the
        // mixer.
        while (std::getline(chord, note, '+')) {
          const int midi = SynthDefs::NoteNumber(note);
          if (midi < 0)
            d.Fail((*pattern)[l], ppath + "." + pattern->Key(l),
                   "step " + std::to_string(s + 1) + ": \"" + token + "\" is not a note (\"C4\", \"F#3\", \"C4+E4\") or a rest (\".\")");
          track->_notes.push_back({laneInstrument[l], midi});
        }
      }
      // If the list grew from 10 notes to 13, the step is first 10, count 3. A step of rests has
      // count 0 but still takes its time.
      step.count = static_cast<uint32_t>(track->_notes.size()) - step.first;
      track->_steps.push_back(step);
    }
  }
  return track;
}

// The audio service calls this on loading while an output runs, or else when one starts. Until
// then the mixer passes over the notes.
void MusicTrack::Render(int rate) {
  for (Instrument& in : _instruments) in.sound->Render(rate);
}
