// The frame rate over measuring windows of at least one second.
#include "frame_rate.h"

#include <gtest/gtest.h>

#include <vector>

namespace tyrdysh {
namespace {

struct RateCase {
  const char* Name;
  std::vector<std::uint64_t> FrameTimes;  // ms since the counter was made
  std::int32_t Expected;                  // after the last frame
};

class FrameRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(FrameRateTest, ReportsTheLastCompletedWindow) {
  std::uint64_t now = 0;
  FrameRateCounter counter([&] { return now; });
  for (std::uint64_t t : GetParam().FrameTimes) {
    now = t;
    counter.CountFrame();
  }
  EXPECT_EQ(counter.FramesPerSecond(), GetParam().Expected);
}

std::vector<std::uint64_t> Every(std::uint64_t step, int frames, std::uint64_t from = 0) {
  std::vector<std::uint64_t> times;
  for (int i = 1; i <= frames; ++i) times.push_back(from + step * i);
  return times;
}

std::vector<std::uint64_t> Then(std::vector<std::uint64_t> a, const std::vector<std::uint64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrameRateTest,
    testing::Values(RateCase{"NothingBeforeTheFirstWindowEnds", Every(10, 99), 0},
                    RateCase{"WindowEndingExactlyAtOneSecond", Every(10, 100), 100},
                    // 61 frames of 17 ms close the window at 1037 ms: 61000 / 1037 = 58.8.
                    RateCase{"WindowLongerThanASecond", Every(17, 61), 59},
                    RateCase{"HalfRoundsUp", {400, 800, 2000}, 2},  // 3 frames in 2000 ms = 1.5
                    RateCase{"StallGivesZero", {5000}, 0},          // 1 frame in 5 s = 0.2
                    // After a 60 fps window the second, slower one replaces it.
                    RateCase{"OnlyTheLastWindowCounts",
                             Then(Every(1000 / 60 + 1, 59), Every(50, 20, 1003)), 20},
                    RateCase{"OpenWindowDoesNotCount", Then(Every(10, 100), Every(500, 1, 1000)),
                             100}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameRateTest, FirstWindowOpensWhenTheCounterIsMade) {
  std::uint64_t now = 5000;
  FrameRateCounter counter([&] { return now; });
  now = 5999;
  counter.CountFrame();
  EXPECT_EQ(counter.FramesPerSecond(), 0);
  now = 6000;
  counter.CountFrame();
  EXPECT_EQ(counter.FramesPerSecond(), 2);
}

}  // namespace
}  // namespace tyrdysh
