/*
 * Turns queued commands into playing voices and music slots, then sums them into stereo one block
 * at a time. Render drains the queue, sets the bus targets, then loops: trigger the music steps
 * that are due, mix a block that ends by the next step, drop slots that have faded out. MixBlock
 * moves the gain ramps, adds up the voices, limits the sum and advances FramesMixed, the clock for
 * voice ages, cooldowns and ducking. Effects and music notes use separate ranges of _voices, so
 * neither can take a voice from the other.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"

namespace {
// Upper bound of a block and the size of MixBlock's stack buffers; gains are straight lines within
// a block.
constexpr int kBlock = 128;
constexpr float kBusFadeSeconds = 0.08f;    // switch on/off, pause
constexpr float kDuckFadeSeconds = 0.25f;
constexpr float kDuckLevel = 0.3f;          // the music under a fanfare
constexpr float kStealSeconds = 0.01f;      // a voice giving way fades this fast
constexpr float kMergeCap = 2.0f;           // a crowd of one sound: at most twice one's level
constexpr float kLimiterRelease = 0.9995f;  // per frame: about 40 ms to recover
constexpr float kKnee = 0.6f;               // where the limiter starts to bend

size_t BusIndex(Audio::Bus b) { return static_cast<size_t>(b); }

// Equal-power pan, centre at unity.
void Pan(float pan, float& left, float& right) {
  // Maps -1..1 to a quarter circle: pan 0 gives 45 degrees and 0.707 * 1.414 = 1 on both sides,
  // pan -1 gives 1.414 left and 0 right.
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  left = std::cos(a) * 1.41421356f;
  right = std::sin(a) * 1.41421356f;
}
}  // namespace

// Only computes the value, clamped so it can't overshoot the target; the caller stores it.
float Mixer::Ramp::After(int frames) const {
  if (value < target) return std::min(target, value + perFrame * static_cast<float>(frames));
  return std::max(target, value - perFrame * static_cast<float>(frames));
}

Mixer::Mixer(int rate) : _rate(rate) {
  static std::atomic<uint64_t> made{0};
  // Serials start at 1, so a Sound's initial startedBy of 0 matches no mixer.
  _serial = ++made;
  for (Ramp& b : _bus) b.perFrame = 1.0f / (kBusFadeSeconds * static_cast<float>(rate));
  _duck.perFrame = (1.0f - kDuckLevel) / (kDuckFadeSeconds * static_cast<float>(rate));
}

int Mixer::ActiveVoices(Audio::Bus bus) const {
  int n = 0;
  for (const Voice& v : _voices) n += v.sound && v.bus == bus;
  return n;
}

int Mixer::VoicesOf(const Sound* sound) const {
  int n = 0;
  for (const Voice& v : _voices) n += v.sound == sound;
  return n;
}

// The voice returned may still be sounding, so callers reset it completely before filling it in.
Mixer::Voice& Mixer::FreeVoice(int first, int count) {
  Voice* oldest = &_voices[static_cast<size_t>(first)];
  for (int i = first; i < first + count; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.sound) return v;
    if (v.started < oldest->started) oldest = &v;
  }
  return *oldest;  // all busy: the oldest gives way at once
}

void Mixer::StartEffect(const Command& c) {
  Sound* sound = const_cast<Sound*>(c.sound);
  if (!sound || !sound->IsRendered()) return;
  const SoundDef& def = sound->Def();
  // The clock stands still while Render drains the queue, so two plays of one sound in the same
  // batch are 0 frames apart and merge if the cooldown is at least one frame.
  const uint64_t now = FramesMixed();
  const float gain = def.volume * std::max(0.0f, c.volume);
  // lastStart counts another mixer's frames here; without the reset the unsigned subtraction below
  // could wrap or give a false cooldown.
  if (sound->startedBy != _serial) {
    sound->startedBy = _serial;
    sound->started = false;
  }

  // Within the cooldown: the sound already running takes the newcomer in.
  const uint64_t cooldown = static_cast<uint64_t>(def.cooldown * static_cast<float>(_rate));
  if (sound->started && now - sound->lastStart < cooldown) {
    // The voice may have ended or been given to another sound since, so both the sound and the
    // start frame must match; otherwise the play is dropped. Each merge adds a quarter of the
    // newcomer's power: 1 becomes sqrt(1.25) = 1.118, and twelve equal plays reach the cap of 2.
    if (sound->lastVoice >= 0) {
      Voice& v = _voices[static_cast<size_t>(sound->lastVoice)];
      if (v.sound == sound && v.started == sound->lastStart)
        v.gain = std::min(std::sqrt(v.gain * v.gain + gain * gain * 0.25f), v.baseGain * kMergeCap);
    }
    return;
  }
  // Beyond the sound's limit its oldest voice fades out.
  int count = 0;
  Voice* oldest = nullptr;
  for (int i = 0; i < kEffectVoices; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    // Voices already fading out don't count, or a quick run of plays would pick the same one
    // again.
    if (v.sound != sound || v.fadeStep > 0) continue;
    ++count;
    if (!oldest || v.started < oldest->started) oldest = &v;
  }
  // One voice goes as one comes: with a limit of 4 and 4 running, 3 stay beside the newcomer while
  // the old one fades.
  if (oldest && count >= def.limit) oldest->fadeStep = 1.0f / (kStealSeconds * static_cast<float>(_rate));

  Voice& v = FreeVoice(0, kEffectVoices);
  v = Voice{};
  v.sound = sound;
  v.data = sound->Samples();
  v.length = sound->Length();
  v.step = std::clamp(c.pitch, 0.125f, 8.0f);
  v.gain = v.baseGain = gain;
  Pan(c.pan, v.left, v.right);
  v.bus = def.bus;
  v.started = now;
  sound->started = true;
  sound->lastStart = now;
  sound->lastVoice = static_cast<int>(&v - _voices.data());
  // The later end wins, so a short duck can't cut a longer one off.
  if (def.duckMusic > 0) _duckUntil = std::max(_duckUntil, now + static_cast<uint64_t>(def.duckMusic * static_cast<float>(_rate)));
}

void Mixer::StartMusic(const MusicTrack* track, float fadeSeconds) {
  const float perFrame = 1.0f / (std::max(fadeSeconds, 0.01f) * static_cast<float>(_rate));
  Slot& old = _slots[static_cast<size_t>(_currentSlot)];
  // Asking for the track that is already current leaves it running instead of restarting it. One
  // that is fading out has target 0 and does start again, from its first step in the other slot.
  if (old.track == track && old.fade.target > 0) return;
  old.fade.target = 0;
  old.fade.perFrame = perFrame;
  // Without a new track this is a plain fade-out, and the current slot stays as it is.
  if (!track) return;
  _currentSlot = 1 - _currentSlot;
  Slot& s = _slots[static_cast<size_t>(_currentSlot)];
  // The slot may still be fading out an earlier track: its notes go now.
  for (int i = kEffectVoices; i < kEffectVoices + kMusicVoices; ++i)
    if (_voices[static_cast<size_t>(i)].slot == _currentSlot) _voices[static_cast<size_t>(i)].sound = nullptr;
  s.track = track;
  s.step = 0;
  s.framesToStep = 0;
  s.fade.value = 0;
  s.fade.target = 1;
  s.fade.perFrame = perFrame;
}

void Mixer::TriggerStep(int slotIndex) {
  Slot& s = _slots[static_cast<size_t>(slotIndex)];
  const MusicTrack& t = *s.track;
  const MusicTrack::Step& step = t.Steps()[s.step];
  for (uint32_t n = step.first; n < step.first + step.count; ++n) {
    const MusicTrack::Note& note = t.Notes()[n];
    const MusicTrack::Instrument& in = t.Instruments()[static_cast<size_t>(note.instrument)];
    if (!in.sound->IsRendered()) continue;
    Voice& v = FreeVoice(kEffectVoices, kMusicVoices);
    v = Voice{};
    v.sound = in.sound.get();
    v.data = in.sound->Samples();
    v.length = in.sound->Length();
    // Twelve semitones double the speed: note 72 on base note 60 gives a step of 2, note 48 gives
    // 0.5.
    v.step = std::exp2(static_cast<float>(note.midi - in.baseNote) / 12.0f);
    v.gain = v.baseGain = in.volume * t.Volume();
    Pan(in.pan, v.left, v.right);
    v.bus = Audio::Bus::Music;
    v.slot = slotIndex;
    v.started = FramesMixed();
  }
  s.step = (s.step + 1) % t.Steps().size();
  // Added, not assigned, so the fraction left by rounding to whole frames carries over and the
  // tempo doesn't drift. With 6013.64 frames per step, the first step lasts 6014 frames, leaves
  // -0.36, and the next is due after 6013.28.
  s.framesToStep += static_cast<double>(t.StepSeconds()) * _rate;
}

void Mixer::Take(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Play: StartEffect(c); break;
    case Command::Kind::Music: StartMusic(c.track, c.volume); break;
    case Command::Kind::MusicOn: _musicOn = c.flag; break;
    case Command::Kind::EffectsOn: _effectsOn = c.flag; break;
    case Command::Kind::WorldPaused: _worldPaused = c.flag; break;
    case Command::Kind::Volume: _volume[static_cast<size_t>(c.pitch) % 3] = std::clamp(c.volume, 0.0f, 1.0f); break;
  }
}

void Mixer::Render(float* stereo, int frames) {
  // A bus with nothing sounding on it takes its new level at once: a fade only matters for what
  // can be heard, and a switch found off when the first sound arrives must let none of it through.
  std::array<bool, 3> sounding{};
  for (const Voice& v : _voices)
    if (v.sound) sounding[BusIndex(v.bus)] = true;
  for (const Slot& s : _slots)
    if (s.track) sounding[BusIndex(Audio::Bus::Music)] = true;
  // Drained after the look at what is sounding, so a sound started by this batch doesn't make its
  // bus fade in from an old level.
  Command c;
  while (_commands.Pop(c)) Take(c);
  // Pausing silences only the world bus; interface sounds and music carry on.
  _bus[BusIndex(Audio::Bus::World)].target = (_effectsOn && !_worldPaused) ? _volume[BusIndex(Audio::Bus::World)] : 0.0f;
  _bus[BusIndex(Audio::Bus::Interface)].target = _effectsOn ? _volume[BusIndex(Audio::Bus::Interface)] : 0.0f;
  _bus[BusIndex(Audio::Bus::Music)].target = _musicOn ? _volume[BusIndex(Audio::Bus::Music)] : 0.0f;
  for (size_t b = 0; b < _bus.size(); ++b)
    if (!sounding[b]) _bus[b].value = _bus[b].target;

  int done = 0;
  while (done < frames) {
    int n = std::min(frames - done, kBlock);
    // Steps of the music fall on block starts: blocks end where the next step is due.
    for (size_t i = 0; i < _slots.size(); ++i) {
      Slot& s = _slots[i];
      if (!s.track) continue;
      while (s.framesToStep < 0.5) TriggerStep(static_cast<int>(i));
      // Rounds to the nearest frame; the minimum of 1 keeps the loop moving when exactly 0.5 is
      // left.
      n = std::min(n, std::max(1, static_cast<int>(std::ceil(s.framesToStep - 0.5))));
    }
    // Checked once per block, so the music starts to rise again at the first block start after the
    // duck ends.
    _duck.target = FramesMixed() < _duckUntil ? kDuckLevel : 1.0f;
    MixBlock(stereo + 2 * done, n);
    for (size_t i = 0; i < _slots.size(); ++i) {
      Slot& s = _slots[i];
      if (!s.track) continue;
      s.framesToStep -= n;
      if (s.fade.value > 0 || s.fade.target > 0) continue;
      // Faded out: the track and its silent notes go.
      s.track = nullptr;
      for (int v = kEffectVoices; v < kEffectVoices + kMusicVoices; ++v)
        if (_voices[static_cast<size_t>(v)].slot == static_cast<int>(i)) _voices[static_cast<size_t>(v)].sound = nullptr;
    }
    done += n;
  }
}

void Mixer::MixBlock(float* stereo, int n) {
  float left[kBlock] = {};
  float right[kBlock] = {};
  std::array<float, 3> busFrom{}, busTo{};
  for (size_t b = 0; b < 3; ++b) {
    busFrom[b] = _bus[b].value;
    busTo[b] = _bus[b].After(n);
    // Stored before ducking is multiplied in below, so the duck doesn't build up in the bus level
    // from block to block.
    _bus[b].value = busTo[b];
  }
  const float duckFrom = _duck.value, duckTo = _duck.After(n);
  busFrom[BusIndex(Audio::Bus::Music)] *= duckFrom;
  busTo[BusIndex(Audio::Bus::Music)] *= duckTo;
  std::array<float, 2> slotFrom{}, slotTo{};
  for (size_t i = 0; i < 2; ++i) {
    slotFrom[i] = _slots[i].fade.value;
    slotTo[i] = _slots[i].fade.After(n);
  }
  // A paused world holds its voices where they are once its bus has faded out.
  const bool worldHeld = _worldPaused && busFrom[BusIndex(Audio::Bus::World)] <= 0 && busTo[BusIndex(Audio::Bus::World)] <= 0;

  for (Voice& v : _voices) {
    if (!v.sound) continue;
    // Neither position nor fade advances, so the voice resumes at the same sample; it stays
    // occupied meanwhile.
    if (v.bus == Audio::Bus::World && worldHeld) continue;
    const size_t b = BusIndex(v.bus);
    float g0 = v.gain * busFrom[b] * v.fade;
    const float fadeTo = std::max(0.0f, v.fade - v.fadeStep * static_cast<float>(n));
    float g1 = v.gain * busTo[b] * fadeTo;
    if (v.slot >= 0) {
      g0 *= slotFrom[static_cast<size_t>(v.slot)];
      g1 *= slotTo[static_cast<size_t>(v.slot)];
    }
    // The gain runs in a straight line from g0 to g1, and the next block begins where this one
    // ends, which avoids audible jumps.
    const float dg = (g1 - g0) / static_cast<float>(n);
    const float* d = v.data;
    double pos = v.position;
    const double step = v.step;
    const double end = v.length;
    float g = g0;
    int i = 0;
    for (; i < n && pos < end; ++i) {
      // Linear interpolation: position 2.25 takes three quarters of sample 2 and one quarter of
      // sample 3. At the last frame, k + 1 reads the silent sample past the end.
      const uint32_t k = static_cast<uint32_t>(pos);
      const float frac = static_cast<float>(pos - k);
      const float s = (d[k] + (d[k + 1] - d[k]) * frac) * g;
      left[i] += s * v.left;
      right[i] += s * v.right;
      pos += step;
      g += dg;
    }
    v.position = pos;
    v.fade = fadeTo;
    // Clearing the sound is what frees the voice for FreeVoice.
    if (pos >= end || (v.fadeStep > 0 && fadeTo <= 0)) v.sound = nullptr;
  }
  _duck.value = duckTo;
  for (size_t i = 0; i < 2; ++i) _slots[i].fade.value = slotTo[i];

  // The limiter: above the knee, peaks bend softly towards the ceiling and never reach it; the
  // gain drops at once (no frame passes) and recovers slowly.
  float gain = _limiterGain;
  for (int i = 0; i < n; ++i) {
    // Both channels share one gain, taken from the louder, so limiting doesn't shift the stereo
    // image.
    const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
    float allowed = 1.0f;
    // A peak of 1.0 becomes 0.6 + 0.25 * tanh(1.6), about 0.83; dividing by the peak turns that
    // level into a gain.
    if (peak > kKnee) allowed = (kKnee + (kCeiling - kKnee) * std::tanh((peak - kKnee) / (kCeiling - kKnee))) / peak;
    // The distance to full gain shrinks by 0.05 percent per frame, so half of it is regained in
    // about 1390 frames.
    gain = std::min(allowed, 1.0f - (1.0f - gain) * kLimiterRelease);
    stereo[2 * i] = left[i] * gain;
    stereo[2 * i + 1] = right[i] * gain;
  }
  _limiterGain = gain;
  // Advanced last, so everything in this block was timed from its first frame.
  _framesMixed.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
}
