// The order of one frame, whatever the mode.
#include <gtest/gtest.h>

#include "game.h"
#include "recording_platform.h"

namespace tyrdysh {
namespace {

TEST(Frame, ClearsSamplesReleasesAndPresentsOncePerFrame) {
  RecordingPlatform out;
  Game game(out);
  game.DXTimerTimer();
  EXPECT_EQ(out.FramesPresented, 1);
  EXPECT_EQ(out.InputSnapshots, 1);
  ASSERT_FALSE(out.Last.Draws.empty());
  EXPECT_EQ(out.Last.Draws.front().Op, DrawCall::Fill);
  EXPECT_EQ(out.Last.Draws.front().Colour, 0u);
  EXPECT_EQ(out.Last.Releases, 1);
}

}  // namespace
}  // namespace tyrdysh
