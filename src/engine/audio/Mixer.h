#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "core/audio/Audio.h"
#include "engine/audio/CommandQueue.h"

class MusicTrack;
class Sound;

// Mixes effect voices and the music sequencer into interleaved stereo floats. The main thread
// posts commands; Render (the audio thread's callback, or the main thread when rendering offline)
// takes them at the start of each call. Render allocates nothing and takes no lock. Voices: 32
// for effects, 24 for music notes; buses fade instead of cutting; the output passes a peak
// limiter whose ceiling is below -1 dBFS.
class Mixer {
 public:
  static constexpr int kEffectVoices = 32;
  static constexpr int kMusicVoices = 24;
  // The limiter's ceiling, -1.4 dBFS.
  static constexpr float kCeiling = 0.85f;

  struct Command {
    enum class Kind : uint8_t { Play, Music, MusicOn, EffectsOn, WorldPaused, Volume } kind = Kind::Play;
    const Sound* sound = nullptr;
    const MusicTrack* track = nullptr;
    float volume = 1, pitch = 1, pan = 0;  // Play; Music: volume = fade seconds; Volume: pitch = the bus
    bool flag = false;
  };

  explicit Mixer(int rate = Audio::kSampleRate);

  // Main thread. False when the queue is full (the command is dropped).
  bool Post(const Command& command) { return _commands.Push(command); }

  // Audio thread (or the offline renderer): the next `frames` frames, written over `stereo`.
  void Render(float* stereo, int frames);

  uint64_t FramesMixed() const { return _framesMixed.load(std::memory_order_relaxed); }
  int Rate() const { return _rate; }
  // Voices sounding now, for tests (read on the thread that renders).
  int ActiveVoices(Audio::Bus bus) const;
  int VoicesOf(const Sound* sound) const;

 private:
  struct Voice {
    const Sound* sound = nullptr;  // none: free
    const float* data = nullptr;
    uint32_t length = 0;
    double position = 0;
    float step = 1;
    float gain = 0, baseGain = 0;
    float left = 0, right = 0;
    Audio::Bus bus = Audio::Bus::World;
    int slot = -1;     // music: the sequencer slot it belongs to
    float fade = 1;    // 1 until stolen, then down to 0
    float fadeStep = 0;
    uint64_t started = 0;
  };
  struct Ramp {
    float value = 1, target = 1, perFrame = 0;
    float After(int frames) const;
  };
  struct Slot {
    const MusicTrack* track = nullptr;
    size_t step = 0;
    double framesToStep = 0;
    Ramp fade;
  };

  void Take(const Command& c);
  void StartEffect(const Command& c);
  void StartMusic(const MusicTrack* track, float fadeSeconds);
  void TriggerStep(int slotIndex);
  Voice& FreeVoice(int first, int count);
  void MixBlock(float* stereo, int frames);

  int _rate;
  uint64_t _serial;  // unique among mixers, so sounds know which one their start state is from
  CommandQueue<Command, 512> _commands;
  std::array<Voice, kEffectVoices + kMusicVoices> _voices{};
  std::array<Ramp, 3> _bus{};  // by Audio::Bus
  Ramp _duck;
  uint64_t _duckUntil = 0;
  bool _musicOn = true, _effectsOn = true, _worldPaused = false;
  std::array<float, 3> _volume{1.0f, 1.0f, 1.0f};  // by Audio::Bus
  std::array<Slot, 2> _slots{};
  int _currentSlot = 0;
  float _limiterGain = 1.0f;
  std::atomic<uint64_t> _framesMixed{0};
};
