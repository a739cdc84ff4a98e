#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthDef.h"

// A sound as the mixer plays it: its definition and, once rendered, its mono samples at the
// mixer's rate with one silent sample past the end (so interpolation needs no bounds check).
// Made and rendered on the main thread before the mixer first sees it, and never freed while
// an output runs: the mixer reads it without a lock.
class Sound {
 public:
  Sound(std::string name, SoundDef def) : _name(std::move(name)), _def(std::move(def)) {}

  const std::string& Name() const { return _name; }
  const SoundDef& Def() const { return _def; }
  bool IsRendered() const { return !_samples.empty(); }
  void Render(int rate);
  const float* Samples() const { return _samples.data(); }
  // Frames of sound, not counting the silent one.
  uint32_t Length() const { return _samples.empty() ? 0 : static_cast<uint32_t>(_samples.size() - 1); }

  // Mixer thread only: when it last started (in frames mixed) and the voice that plays it, in
  // the mixer that started it (a new mixer starts afresh).
  uint64_t startedBy = 0;  // the mixer's serial number
  uint64_t lastStart = 0;
  bool started = false;
  int lastVoice = -1;

 private:
  std::string _name;
  SoundDef _def;
  std::vector<float> _samples;
};
