#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataValue.h"
#include "engine/audio/Sound.h"

// A looping piece of music: instruments (sounds of the synthesizer, each rendered once at its
// base note and played faster or slower for other notes) and a song of steps, flattened from the
// file's patterns in the order it gives. Read on the main thread; the mixer's sequencer walks it
// without a lock and never changes it.
class MusicTrack {
 public:
  struct Instrument {
    std::string name;
    std::unique_ptr<Sound> sound;
    int baseNote = 60;
    float volume = 1.0f;
    float pan = 0.0f;
  };
  struct Note {
    int instrument;
    int midi;
  };
  // One step: the notes starting on it, a range of Notes().
  struct Step {
    uint32_t first = 0;
    uint32_t count = 0;
  };

  // The track in a parsed file; faults throw DataError naming `file`, the line and the field.
  static std::unique_ptr<MusicTrack> Parse(std::string name, const DataValue& v, const std::string& file);

  const std::string& Name() const { return _name; }
  void Render(int rate);
  // Seconds a step lasts.
  float StepSeconds() const { return 60.0f / (_tempo * static_cast<float>(_stepsPerBeat)); }
  float Volume() const { return _volume; }
  const std::vector<Instrument>& Instruments() const { return _instruments; }
  const std::vector<Step>& Steps() const { return _steps; }
  const std::vector<Note>& Notes() const { return _notes; }
  float LengthSeconds() const { return StepSeconds() * static_cast<float>(_steps.size()); }

 private:
  std::string _name;
  float _tempo = 90.0f;
  int _stepsPerBeat = 4;
  float _volume = 1.0f;
  std::vector<Instrument> _instruments;
  std::vector<Step> _steps;
  std::vector<Note> _notes;
};
