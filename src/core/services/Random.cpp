/*
 * Keeps one 128-bit generator state that all draws share, so an extra draw anywhere shifts every
 * later result for the same seed. Both Range overloads take their bits from NextBits, which seeds
 * the state itself if InitState has not run.
 */
#include "core/services/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {
struct GeneratorState {
  uint32_t s[4];
  bool seeded = false;
};

GeneratorState& Generator() {
  static GeneratorState state;
  return state;
}

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Seed(GeneratorState& g, uint64_t seed) {
  uint64_t x = seed;
  // The two calls mix different values of x one-to-one, so a and b cannot both be zero. An
  // all-zero state would make the generator return zero forever.
  const uint64_t a = SplitMix64(x), b = SplitMix64(x);
  g.s[0] = static_cast<uint32_t>(a);
  g.s[1] = static_cast<uint32_t>(a >> 32);
  g.s[2] = static_cast<uint32_t>(b);
  g.s[3] = static_cast<uint32_t>(b >> 32);
  g.seeded = true;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

namespace Random {
// Going through uint32_t stops sign extension: -1 seeds with 0xFFFFFFFF, not with 64 set bits.
void InitState(int seed) { Seed(Generator(), static_cast<uint64_t>(static_cast<uint32_t>(seed))); }

uint32_t NextBits() {
  GeneratorState& g = Generator();
  if (!g.seeded) {
    std::random_device entropy;
    const uint64_t now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(g, (static_cast<uint64_t>(entropy()) << 32) ^ now);
  }
  // xoshiro128**
  uint32_t* s = g.s;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Range(int a, int b) {
  if (a > b) std::swap(a, b);
  // Widened first, since b - a can overflow an int. Even a range of one value uses up a draw.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  if (span > 0xFFFFFFFFull) return static_cast<int>(NextBits());  // the whole int range
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  uint64_t m = static_cast<uint64_t>(NextBits()) * span;
  if (static_cast<uint32_t>(m) < span) {
    // This is 2^32 mod span, the number of low words to reject so that each result is equally
    // likely. For Range(1, 6) span is 6 and the threshold 4.
    const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextBits()) * span;
  }
  // The high word is the offset from a: in Range(1, 6) a draw of 0x90000000 times 6 has high word
  // 3, giving 4.
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Range(float a, float b) {
  // 24 bits on a closed grid, so both ends can be drawn.
  const double u = static_cast<double>(NextBits() >> 8) / 16777215.0;
  // Reversed bounds need no swap here, as u then runs from a down to b; only the clamp needs them
  // sorted.
  const double r = static_cast<double>(a) + (static_cast<double>(b) - a) * u;
  return std::clamp(static_cast<float>(r), std::min(a, b), std::max(a, b));
}
}  // namespace Random
