// Which steps of a fixed-point walk stay inside [0, limit): the sampling blit
// asks this for both picture axes on every target row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tyrdysh {

// The positions start + k * step along one picture axis, for k = 0, 1, ...
class AxisWalk {
 public:
  AxisWalk(std::int64_t step, std::int64_t limit)
      : step_(step < 0 ? -step : step),
        limit_(limit),
        backwards_(step < 0),
        span_(step_ ? limit / step_ : 0) {}

  // The steps k of [0, n) with 0 <= start + k * step < limit, as [first, end).
  std::pair<std::int64_t, std::int64_t> Inside(std::int64_t start, std::int64_t n) const {
    if (step_ == 0) return start >= 0 && start < limit_ ? std::pair{std::int64_t{0}, n} : std::pair{std::int64_t{0}, std::int64_t{0}};
    // A backward walk is a forward one over the negated positions, entering at
    // 1 - limit and leaving at 1.
    const std::int64_t s = backwards_ ? -start : start, low = backwards_ ? 1 - limit_ : 0;
    const std::int64_t first = CeilDiv(low - s, step_);
    // The walk stays inside for limit / step steps, or one more: one check
    // instead of a second division.
    const std::int64_t last = first + span_;
    const std::int64_t end = last + (s + last * step_ < low + limit_);
    return {std::clamp<std::int64_t>(first, 0, n), std::clamp<std::int64_t>(end, 0, n)};
  }

 private:
  static std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a / b + (a % b > 0);
  }

  std::int64_t step_, limit_;
  bool backwards_;
  std::int64_t span_;
};

}  // namespace tyrdysh
