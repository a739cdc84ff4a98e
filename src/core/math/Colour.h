/*
 * Plain colour arithmetic, done on all four channels alike, alpha included. Nothing clamps, so
 * sums and differences can leave 0..1.
 */
#pragma once

// RGBA, four floats in 0..1.
struct Colour {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Colour() = default;
  constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Colour White() { return {1, 1, 1, 1}; }
  static constexpr Colour Black() { return {0, 0, 0, 1}; }
  static constexpr Colour Clear() { return {0, 0, 0, 0}; }

  constexpr Colour operator+(Colour o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Colour operator-(Colour o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Compares channels exactly, without the tolerance the vector types use.
  constexpr bool operator==(const Colour&) const = default;

  // A t outside 0..1 extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8.
  static constexpr Colour LerpUnclamped(Colour a, Colour b, float t) { return a + (b - a) * t; }
};
