#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Measures on rendered sound: mono samples, or one channel of interleaved stereo.
namespace AudioSignal {
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<size_t>(channel)];
  return out;
}
inline float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}
inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i, ++n) sum += double(s[i]) * s[i];
  return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}
// Upward zero crossings per second between two sample indices: the pitch of a plain tone.
inline float CrossingRate(const std::vector<float>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from);
}
// The first index from `from` whose magnitude reaches `level`; SIZE_MAX when none does.
inline size_t Onset(const std::vector<float>& s, float level, size_t from = 0) {
  for (size_t i = from; i < s.size(); ++i)
    if (std::fabs(s[i]) >= level) return i;
  return SIZE_MAX;
}
inline float Db(float amplitude) { return 20.0f * std::log10(std::max(amplitude, 1e-9f)); }
}  // namespace AudioSignal
