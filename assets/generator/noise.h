// Seeded noise for the generator; no clock, so every run draws the same art.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen {

// A small linear congruential generator, uniform in [0, 1).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Smooth value noise on a lattice, about -1..1.
inline double LatticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

inline double ValueNoise(double x, double y, std::uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = LatticeValue(ix, iy, seed) + (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * sx;
  const double bottom =
      LatticeValue(ix, iy + 1, seed) + (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

// Two octaves, for billowing fire.
inline double Turbulence(double x, double y, std::uint32_t seed) {
  return 0.65 * ValueNoise(x, y, seed) + 0.35 * ValueNoise(x * 2.1, y * 2.1, seed + 17);
}

}  // namespace assetgen
