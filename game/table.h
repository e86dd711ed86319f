// A fixed table indexed from 1, as the game's tables are numbered.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace tyrdysh {

template <class T, int N>
struct Table1 {
  static constexpr int Count = N;
  std::array<T, N> Slots{};

  constexpr T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return Slots[static_cast<std::size_t>(i - 1)];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return Slots[static_cast<std::size_t>(i - 1)];
  }
  bool operator==(const Table1&) const = default;
};

}  // namespace tyrdysh
