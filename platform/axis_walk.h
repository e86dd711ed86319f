// Which steps of a fixed-point walk stay inside [0, limit): the sampling blit
// asks this for both picture axes on every target row.
#pragma once

#include <cstdint>
#include <utility>

namespace tyrdysh {

// The positions start + k * step along one picture axis, for k = 0, 1, ...
class AxisWalk {
 public:
  AxisWalk(std::int64_t step, std::int64_t limit)
      : limit_(limit),
        sign_(step < 0 ? -1 : 1),
        step_(step < 0 ? -step : step),
        low_(step < 0 ? 1 - limit : 0),
        span_(step_ ? limit / step_ : 0),
        rest_(limit - span_ * step_) {}

  // The steps k with 0 <= start + k * step < limit, as [first, end), not clipped
  // to any count of steps; empty when first >= end.
  std::pair<std::int64_t, std::int64_t> Inside(std::int64_t start) const {
    if (step_ == 0) {
      if (start >= 0 && start < limit_) return {INT64_MIN, INT64_MAX};
      return {0, 0};
    }
    // A backward walk is a forward one over the negated positions, entering at
    // 1 - limit.
    const std::int64_t behind = low_ - start * sign_;
    const std::int64_t first = behind / step_ + (behind % step_ > 0);
    // From there the walk stays inside for limit / step steps or one more,
    // which the overshoot past the entry tells without a second division.
    const std::int64_t overshoot = first * step_ - behind;
    return {first, first + span_ + (overshoot < rest_)};
  }

 private:
  std::int64_t limit_, sign_, step_, low_, span_, rest_;
};

}  // namespace tyrdysh
