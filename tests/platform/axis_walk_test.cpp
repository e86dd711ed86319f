// The steps of a sampling walk that stay on the picture: step by step on small
// walks, and against the two divisions they stand for on walks forwards and
// backwards with steps from a 65536th of a pixel to tens of thousands of pixels,
// starting from just inside either edge to billions of pixels away.
#include "axis_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tyrdysh {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a / b - (a % b != 0 && a < 0);
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// [first, end) of the k with 0 <= start + k * step < limit, step != 0.
std::pair<std::int64_t, std::int64_t> ExactSteps(std::int64_t start, std::int64_t step,
                                                 std::int64_t limit) {
  if (step > 0) return {CeilDiv(-start, step), CeilDiv(limit - start, step)};
  return {FloorDiv(start - limit, -step) + 1, FloorDiv(start, -step) + 1};
}

// Where a walk may start: on and next to both edges and to the positions one
// step and a few steps away from them, and far off on either side.
std::vector<std::int64_t> StartsFor(std::int64_t step, std::int64_t limit) {
  std::vector<std::int64_t> starts;
  for (const std::int64_t edge : {std::int64_t{0}, limit}) {
    for (const std::int64_t steps : {0, 1, 2, 7, -1, -2, -7}) {
      for (const std::int64_t nudge : {-1, 0, 1}) starts.push_back(edge + steps * step + nudge);
    }
  }
  for (const std::int64_t far : {std::int64_t{1} << 40, std::int64_t{3} << 46})
    starts.insert(starts.end(), {far, -far, far + 1, -far - 1, limit + far, -far + limit - 1});
  return starts;
}

TEST(AxisWalkTest, MatchesTheDivisionsAtExtremeStepsAndStarts) {
  const std::int64_t steps[] = {1,     3,       65535,   65536,      65537,    46341,
                                92682, 1 << 20, 1 << 31, 0x7FFFFFFF, 123456789};
  const std::int64_t limits[] = {1, 65536, 3 << 16, 30 << 16, std::int64_t{0xFFFF} << 16};
  for (const std::int64_t magnitude : steps) {
    for (const std::int64_t step : {magnitude, -magnitude}) {
      for (const std::int64_t limit : limits) {
        const AxisWalk walk(step, limit);
        for (const std::int64_t start : StartsFor(step, limit)) {
          const auto [first, end] = ExactSteps(start, step, limit);
          const auto [gotFirst, gotEnd] = walk.Inside(start);
          const auto where = testing::Message()
                             << "step " << step << ", limit " << limit << ", start " << start;
          if (first >= end) {
            EXPECT_GE(gotFirst, gotEnd) << where;
          } else {
            EXPECT_EQ(gotFirst, first) << where;
            EXPECT_EQ(gotEnd, end) << where;
          }
        }
      }
    }
  }
}

TEST(AxisWalkTest, MatchesStepByStepOnSmallWalks) {
  for (const std::int64_t step : {1, 2, 3, 5, 16, -1, -2, -3, -5, -16}) {
    for (const std::int64_t limit : {1, 2, 7, 16}) {
      const AxisWalk walk(step, limit);
      for (std::int64_t start = -40; start <= 40; ++start) {
        const auto [first, end] = walk.Inside(start);
        for (std::int64_t k = -60; k <= 60; ++k) {
          const std::int64_t at = start + k * step;
          ASSERT_EQ(at >= 0 && at < limit, k >= first && k < end)
              << "step " << step << ", limit " << limit << ", start " << start << ", k " << k;
        }
      }
    }
  }
}

TEST(AxisWalkTest, AStillWalkIsInsideEverywhereOrNowhere) {
  const AxisWalk still(0, 5 << 16);
  for (const std::int64_t start : {std::int64_t{0}, std::int64_t{5 << 16} - 1}) {
    const auto [first, end] = still.Inside(start);
    EXPECT_LE(first, -(std::int64_t{1} << 40));
    EXPECT_GE(end, std::int64_t{1} << 40);
  }
  for (const std::int64_t start : {std::int64_t{-1}, std::int64_t{5 << 16}}) {
    const auto [first, end] = still.Inside(start);
    EXPECT_GE(first, end);
  }
}

}  // namespace
}  // namespace tyrdysh
