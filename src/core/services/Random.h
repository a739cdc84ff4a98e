#pragma once
#include <cstdint>

// The game's shared seeded generator (xoshiro128**, seeded through splitmix64). One seed always
// gives the same sequence of draws, on every platform and library version. Before InitState is
// called the generator is seeded from the system's entropy. Main thread only.
namespace Random {
void InitState(int seed);
// Uniform integer in [a, b], both inclusive (the bounds may come in either order).
int Range(int a, int b);
// Uniform float in [a, b], both inclusive (the bounds may come in either order).
float Range(float a, float b);
// The raw next 32 bits of the sequence.
uint32_t NextBits();
}  // namespace Random
