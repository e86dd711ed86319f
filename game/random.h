// The game's one random generator: a 32-bit linear congruential seed, and the
// result taken from the upper half of the 64-bit product with n.
#pragma once

#include <cstdint>

namespace tyrdysh {

class RandomGenerator {
 public:
  std::uint32_t Seed = 0;

  // Uniform integer 0 .. n - 1 (0 for n = 0).
  std::int32_t Random(std::int32_t n) {
    Seed = Seed * 134775813u + 1u;
    const std::uint64_t product =
        static_cast<std::uint64_t>(Seed) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
  }

  // The seed the program takes once at start: milliseconds since midnight, UTC.
  static std::uint32_t SeedFromTimeOfDay(int hour, int minute, int second, int millisecond) {
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
  }

  bool operator==(const RandomGenerator&) const = default;
};

}  // namespace tyrdysh
