// A loop called at every vertical blank (a browser's animation frames) that
// runs a pass only when one is due: the rates it reaches on displays of many
// rates, with the timestamps' jitter, against the desktop's blanks per frame.
#include "frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tyrdysh {
namespace {

// Passes run per second over ten seconds of blanks at `refreshHz`, each blank's
// timestamp off by up to `jitterMicros` either way.
double PassRate(int refreshHz, int jitterMicros) {
  std::mt19937 random(refreshHz);
  std::uniform_int_distribution<int> jitter(-jitterMicros, jitterMicros);
  const double blank = 1e6 / refreshHz;
  std::int64_t lastRun = 0;
  int runs = 0;
  const int blanks = 10 * refreshHz;
  for (int i = 1; i <= blanks; ++i) {
    const auto now = static_cast<std::int64_t>(i * blank) + jitter(random);
    if (FramePacer::DisplayFrameDue(now - lastRun)) {
      lastRun = now;
      ++runs;
    }
  }
  return runs / 10.0;
}

TEST(DisplayFrameTest, RunsAtTheDesktopRateForEveryDisplay) {
  // Timestamps a quarter millisecond off either way, as a browser's clock reads
  // them; a rate just over 85 Hz (90 Hz, or four blanks of 360 Hz) only holds
  // on exact timestamps.
  const std::vector<std::pair<int, int>> cases = {
      {30, 250},  {50, 250},  {60, 250},  {75, 250},  {85, 250},  {90, 0},    {100, 250},
      {120, 250}, {144, 250}, {165, 250}, {170, 250}, {200, 250}, {240, 250}, {360, 0}};
  for (auto [refresh, jitter] : cases) {
    const double expected = double(refresh) / FramePacer::BlanksPerFrame(refresh);
    EXPECT_NEAR(PassRate(refresh, jitter), expected, expected * 0.02)
        << refresh << " Hz, jitter " << jitter << " us";
  }
}

TEST(DisplayFrameTest, ALatePassIsNotMadeUpByTwoQuickOnes) {
  // After a stall (a hidden page, a slow frame) the next blank runs at once and
  // the one after waits its turn again on a 120 Hz display.
  EXPECT_TRUE(FramePacer::DisplayFrameDue(500'000));
  EXPECT_FALSE(FramePacer::DisplayFrameDue(8'333));
  EXPECT_TRUE(FramePacer::DisplayFrameDue(16'667));
}

}  // namespace
}  // namespace tyrdysh
