// The pacer's decisions on a simulated clock: how many vertical blanks a frame
// lasts, when it sleeps, and the frame intervals that result for presents that
// wait for the next blank and presents that do not.
#include "frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tyrdysh {
namespace {

TEST(FramePacerTest, BlanksPerFrameKeepTheRateAtMost85) {
  const std::vector<std::pair<int, int>> cases = {{0, 1},   {60, 1},  {75, 1},  {85, 1},
                                                  {86, 2},  {120, 2}, {144, 2}, {170, 2},
                                                  {171, 3}, {240, 3}, {360, 5}};
  for (auto [refresh, blanks] : cases) {
    EXPECT_EQ(FramePacer::BlanksPerFrame(refresh), blanks) << refresh;
    EXPECT_LE(double(refresh) / blanks, 85.0) << refresh;
  }
  EXPECT_EQ(FramePacer::PeriodFor(0), 16667);  // unknown: 60 Hz
  EXPECT_EQ(FramePacer::PeriodFor(60), 16667);
  EXPECT_EQ(FramePacer::PeriodFor(144), 13889);
  EXPECT_EQ(FramePacer::PeriodFor(240), 12500);
}

// The renderer's vsync waits for the next vertical blank, never for several.
enum class Present { WaitsForBlank, Instant };

struct PaceCase {
  const char* Name;
  int RefreshHz;
  bool VsyncHolds;
  Present PresentKind;
  std::vector<std::int64_t> WorkMicros;  // render time of each frame, repeated
  bool ExpectDeadline;
  std::int64_t ExpectedInterval;  // median, microseconds
  std::int64_t ShortestAllowed;
};

struct PacedRun {
  std::vector<std::int64_t> Intervals;
  int Sleeps = 0;
  bool ByDeadline = false;
};

PacedRun Simulate(const PaceCase& c, int frames) {
  std::int64_t now = 0;
  PacedRun run;
  // Every read of the clock costs a microsecond, so a spin ends.
  PacerClock clock{[&] { return now++; },
                   [&](int ms) {
                     ++run.Sleeps;
                     now += ms * 1000 + 80;  // sleeps overshoot a little
                   }};
  FramePacer pacer(c.RefreshHz, c.VsyncHolds, clock);
  const std::int64_t vblank = 1'000'000 / (c.RefreshHz > 0 ? c.RefreshHz : 60);
  std::int64_t last = 0;
  for (int i = 0; i < frames; ++i) {
    now += c.WorkMicros[static_cast<std::size_t>(i) % c.WorkMicros.size()];
    pacer.BeforePresent();
    if (c.PresentKind == Present::Instant)
      now += 200;
    else
      now = (now / vblank + 1) * vblank;
    pacer.AfterPresent();
    if (i > 0) run.Intervals.push_back(now - last);
    last = now;
  }
  run.ByDeadline = pacer.PacingByDeadline();
  return run;
}

class FramePacerTableTest : public testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTableTest, HoldsTheFrameRate) {
  const PaceCase& c = GetParam();
  PacedRun run = Simulate(c, 300);
  EXPECT_EQ(run.ByDeadline, c.ExpectDeadline);
  // The first frames may go by before a swap that does not block is noticed.
  std::vector<std::int64_t> settled(run.Intervals.begin() + 5, run.Intervals.end());
  std::sort(settled.begin(), settled.end());
  EXPECT_NEAR(settled[settled.size() / 2], c.ExpectedInterval, c.ExpectedInterval / 50);
  EXPECT_GE(settled.front(), c.ShortestAllowed);
  if (!c.ExpectDeadline) {
    EXPECT_EQ(run.Sleeps, 0);
  }
}

// On a fast display no frame goes out early, not even the first ones: the
// present is known to wait for one blank only.
TEST(FramePacerTest, FastDisplayHoldsBackFromTheFirstFrame) {
  for (int refresh : {120, 144, 165, 240}) {
    const PaceCase c{"", refresh, true, Present::WaitsForBlank, {2000}, true, 0, 0};
    const PacedRun run = Simulate(c, 10);
    EXPECT_TRUE(run.ByDeadline) << refresh;
    const std::int64_t vblank = 1'000'000 / refresh;
    for (std::int64_t interval : run.Intervals)
      EXPECT_EQ(interval, FramePacer::BlanksPerFrame(refresh) * vblank) << refresh;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerTableTest,
    testing::Values(
        // A virtual server: vsync is refused and the rate unknown.
        PaceCase{"RefusedUnknownRate", 0, false, Present::Instant, {1000}, true, 16667, 16600},
        PaceCase{"RefusedAt75Hz", 75, false, Present::Instant, {3000}, true, 13333, 13300},
        PaceCase{"BlockingAt60Hz", 60, true, Present::WaitsForBlank, {2000}, false, 16666, 16666},
        PaceCase{"BlockingAt85Hz", 85, true, Present::WaitsForBlank, {2000}, false, 11764, 11764},
        // Accepted but never waits (minimised window, some drivers).
        PaceCase{"AcceptedButInstant", 60, true, Present::Instant, {500}, true, 16667, 16600},
        // The present waits for one blank: 144 frames a second unless the
        // deadline holds each frame back to the second blank, from the first frame.
        PaceCase{"EverySecondBlankAt144Hz",
                 144,
                 true,
                 Present::WaitsForBlank,
                 {2000},
                 true,
                 13888,
                 13888},
        PaceCase{"EveryThirdBlankAt240Hz",
                 240,
                 true,
                 Present::WaitsForBlank,
                 {2000},
                 true,
                 12498,
                 12498},
        PaceCase{"InstantAt144Hz", 144, true, Present::Instant, {2000}, true, 13889, 13800},
        // A slow frame now and then: no burst of short frames afterwards.
        PaceCase{"SlowFramesRefused",
                 0,
                 false,
                 Present::Instant,
                 {1000, 1000, 40000},
                 true,
                 16667,
                 15000},
        // A frame a little late: the next may come sooner to keep the schedule,
        // but never sooner than 9/10 of a period.
        PaceCase{"LateFrameRefused",
                 0,
                 false,
                 Present::Instant,
                 {1000, 1000, 1000, 1000, 19000},
                 true,
                 16667,
                 15000},
        PaceCase{"SlowFramesBlocking",
                 60,
                 true,
                 Present::WaitsForBlank,
                 {1000, 1000, 20000},
                 false,
                 16666,
                 16666},
        PaceCase{"SlowFramesAt144Hz",
                 144,
                 true,
                 Present::WaitsForBlank,
                 {1000, 1000, 20000},
                 true,
                 13888,
                 13888}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tyrdysh
