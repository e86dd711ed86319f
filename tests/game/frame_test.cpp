// The order of one frame, whatever the mode, and the frames in which play ends.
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

// A play step that leaves Playing does not cut the frame short, but the HUD test
// reads the mode again: that frame has no HUD, and its message line already
// shows the message set in it.
TEST(Frame, TheFrameThatEndsPlayHasNoHudButTheNewMessage) {
  struct Case {
    const char* Name;
    void (*Arrange)(GameState&);
    std::uint8_t ModeAfter;
    const char* Message;
  };
  const Case cases[] = {
      {"last life ends with the death sequence",
       [](GameState& s) {
         s.PlayerDying = true, s.DeathFrame = 18, s.Lives = 1, s.Score = 4200;
         s.Enemies[1] = EnemyRec{300, 200, 1, 0, 0, 0, false, true};
       },
       Title, "КАПУТ!!!!!!!Очки:4200"},
      {"campaign ends after level 51 is announced",
       [](GameState& s) { s.Level = 51; },
       Story, "Уровень 51"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingPlatform out;
    out.HeldKeys = {VkD};
    Game game(out);
    game.State.GameMode = Playing;
    game.State.ShipType = 1, game.State.ShieldTimer = 100, game.State.Lives = 3;
    game.State.ReloadFrames = 30;
    c.Arrange(game.State);
    game.DXTimerTimer();
    EXPECT_EQ(game.State.GameMode, c.ModeAfter);
    ASSERT_EQ(out.Last.Texts.size(), 1u) << "only the message line is written";
    EXPECT_EQ(out.Last.Texts[0].Text, std::string("Сообщение:") + c.Message);
    EXPECT_EQ(out.Last.Texts[0].Y, out.H - 15);
  }
}

}  // namespace
}  // namespace tyrdysh
