/*
 * Turns a sound definition into samples. Each layer runs through an oscillator, an optional filter
 * and an envelope, and is added into one shared buffer that grows to fit the layer ending last.
 * The peak is measured and scaled only after all layers are summed, so layer volumes set the
 * balance between layers, not the final loudness.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr float kPi = 3.14159265358979f;

// The step correction that takes the corner off a saw or square edge, so high notes do not
// fold back into harsh whistles.
float PolyBlep(float t, float dt) {
  // Only samples within one step dt of the wrap are corrected: -1 right after it, fading to 0, and
  // mirrored up to +1 right before it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Xorshift: a zero state would stay zero and give a constant -1; other states give values from -1
// to 1.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The envelope's level at time t of a layer.
float Envelope(const LayerDef& l, float t) {
  // With an attack of 0 this test fails even at t = 0, so the division is not reached; the later
  // stages guard theirs the same way.
  if (t < l.attack) return t / l.attack;
  t -= l.attack;
  if (t < l.decay) return 1.0f + (l.sustain - 1.0f) * (t / l.decay);
  t -= l.decay;
  if (t < l.hold) return l.sustain;
  t -= l.hold;
  // With neither decay nor hold the level is still 1 when the release begins; starting at a
  // sustain of 0 would make the release silent.
  const float from = (l.decay > 0 || l.hold > 0) ? l.sustain : 1.0f;
  if (t < l.release) return from * (1.0f - t / l.release);
  return 0.0f;
}

// A state-variable filter (trapezoidal form): stable while its cutoff moves.
struct Filter {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Tune(float cutoff, float q, float rate) {
    // The tangent runs off to infinity at half the rate, so the cutoff stops short of it: at 48000
    // the limit is 21600 Hz.
    const float g = std::tan(kPi * std::min(cutoff, rate * 0.45f) / rate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float Run(float x, FilterType type) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::Lowpass: return v2;
      case FilterType::Highpass: return x - k * v1 - v2;
      case FilterType::Bandpass: return v1;
      case FilterType::None: break;
    }
    return x;
  }
};

// Equal times cover equal musical intervals: halfway from 200 to 800 is 400.
float Slide(float from, float to, float u) { return to > 0 ? from * std::pow(to / from, u) : from; }

void RenderLayer(const LayerDef& l, int rate, uint32_t seed, std::vector<float>& out) {
  const size_t start = static_cast<size_t>(l.delay * static_cast<float>(rate));
  const size_t count = static_cast<size_t>(l.Length() * static_cast<float>(rate)) + 1;
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  Noise noise{seed * 2654435761u + 1u};
  Filter filter;
  float phase = 0.0f;
  float held = noise.Next();
  const float length = l.Length();
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float u = std::min(1.0f, t / length);
    float f = Slide(l.frequency, l.frequencyEnd, u);
    if (l.vibratoDepth > 0) f *= std::exp2(l.vibratoDepth * std::sin(2 * kPi * l.vibratoRate * t) / 12.0f);
    // With at most half a period per sample, the single subtraction below is enough to wrap the
    // phase.
    const float dt = std::min(f / static_cast<float>(rate), 0.5f);
    float s = 0.0f;
    switch (l.wave) {
      case Wave::Sine: s = std::sin(2 * kPi * phase); break;
      case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
      case Wave::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
      case Wave::Square: {
        s = phase < l.duty ? 1.0f : -1.0f;
        s += PolyBlep(phase, dt);
        // Shifts the phase so the falling edge lands on 0: with duty 0.25, phase 0.25 becomes 0.
        s -= PolyBlep(std::fmod(phase + 1.0f - l.duty, 1.0f), dt);
        break;
      }
      case Wave::Noise: s = held; break;
    }
    phase += dt;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      held = noise.Next();
    }
    // At the highest rates the held value changes every sample: plain white noise.
    if (l.wave == Wave::Noise && dt >= 0.5f) held = noise.Next();
    if (l.filter != FilterType::None) {
      // i = 0 passes the test, so the filter is tuned before its first Run; later the cutoff moves
      // in steps of 32 samples.
      if (i % 32 == 0) filter.Tune(Slide(l.cutoff, l.cutoffEnd, u), l.resonance, static_cast<float>(rate));
      s = filter.Run(s, l.filter);
    }
    out[start + i] += s * Envelope(l, t) * l.volume;
  }
}
}  // namespace

namespace Synth {
std::vector<float> Render(const SoundDef& def, int rate) {
  std::vector<float> out;
  uint32_t seed = static_cast<uint32_t>(def.seed);
  // Each layer gets its own seed, so two noise layers differ; reordering layers changes their
  // noise.
  for (const LayerDef& l : def.layers) RenderLayer(l, rate, ++seed, out);
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const float gain = std::pow(10.0f, def.peakDb / 20.0f) / peak;
    for (float& s : out) s *= gain;
  }
  return out;
}
}  // namespace Synth
