// Pads through SDL's game-controller API, on SDL's virtual joysticks with no
// video: the mapping table, the stick's dead zone and dominant axis, the trigger,
// the keyboard and pads together, several pads, and pads plugged in and out
// while frames run.
#include "input_snapshot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "virtual_pad.h"

namespace tyrdysh {
namespace {

constexpr int VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkSpace = 32, VkD = 68;

// The virtual keys of 1..255 that the snapshot holds.
std::vector<int> KeysDown(const InputSnapshot& input) {
  std::vector<int> keys;
  for (int code = 1; code <= 255; ++code)
    if (input.KeyDown(code)) keys.push_back(code);
  return keys;
}

struct SdlSession {
  SdlSession() { EXPECT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  ~SdlSession() { SDL_Quit(); }
};

// A pad plugged in for the test's length.
struct PluggedPad : VirtualPad {
  PluggedPad() { EXPECT_TRUE(Plug()) << SDL_GetError(); }
};

class GamepadsTest : public testing::Test {
 protected:
  // One frame's input: the event pump, then the snapshot, as the program does.
  void Frame() {
    SDL_PumpEvents();
    input.Take(keyboard.data(), static_cast<int>(keyboard.size()));
  }

  SdlSession sdl;
  std::array<std::uint8_t, SDL_NUM_SCANCODES> keyboard{};
  InputSnapshot input;
};

// One row of the mapping: what the pad does, and the only key it holds.
struct MappingCase {
  std::string Name;
  int Button;  // an SDL button to press, or -1
  int Axis;    // an SDL axis to move, or -1
  int Value;   // how far: sticks -32768..32767, triggers 0..32767
  std::vector<int> Keys;
};

class MappingTest : public GamepadsTest, public testing::WithParamInterface<MappingCase> {};

TEST_P(MappingTest, HoldsOnlyItsKeyWhileHeld) {
  const MappingCase& c = GetParam();
  PluggedPad pad;
  Frame();
  const auto apply = [&](bool on) {
    if (c.Button >= 0) pad.Press(SDL_GameControllerButton(c.Button), on);
    if (c.Axis >= 0) pad.Move(SDL_GameControllerAxis(c.Axis), on ? c.Value : 0);
  };
  apply(true);
  Frame();
  EXPECT_EQ(KeysDown(input), c.Keys);
  apply(false);
  Frame();
  EXPECT_EQ(KeysDown(input), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MappingTest,
    testing::Values(
        MappingCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, {VkUp}},
        MappingCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, {VkRight}},
        MappingCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, {VkDown}},
        MappingCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, {VkLeft}},
        MappingCase{"StickUp", -1, SDL_CONTROLLER_AXIS_LEFTY, -32768, {VkUp}},
        MappingCase{"StickRight", -1, SDL_CONTROLLER_AXIS_LEFTX, 32767, {VkRight}},
        MappingCase{"StickDown", -1, SDL_CONTROLLER_AXIS_LEFTY, 32767, {VkDown}},
        MappingCase{"StickLeft", -1, SDL_CONTROLLER_AXIS_LEFTX, -32768, {VkLeft}},
        MappingCase{"SouthButtonA", SDL_CONTROLLER_BUTTON_A, -1, 0, {VkSpace}},
        MappingCase{"RightTrigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, {VkSpace}},
        MappingCase{"RightTriggerHalfway", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16383, {VkSpace}},
        MappingCase{"RightTriggerTouched", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 4000, {}},
        MappingCase{"WestButtonX", SDL_CONTROLLER_BUTTON_X, -1, 0, {VkD}},
        MappingCase{"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0, {VkD}},
        // Controls the game does not use hold nothing.
        MappingCase{"EastButtonB", SDL_CONTROLLER_BUTTON_B, -1, 0, {}},
        MappingCase{"NorthButtonY", SDL_CONTROLLER_BUTTON_Y, -1, 0, {}},
        MappingCase{"Start", SDL_CONTROLLER_BUTTON_START, -1, 0, {}},
        MappingCase{"Back", SDL_CONTROLLER_BUTTON_BACK, -1, 0, {}},
        MappingCase{"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0, {}},
        MappingCase{"LeftTrigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
        MappingCase{"RightStickLeft", -1, SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},
        MappingCase{"RightStickDown", -1, SDL_CONTROLLER_AXIS_RIGHTY, 32767, {}}),
    [](const auto& info) { return info.param.Name; });

// The left stick through SDL: the dead zone, and the axis pushed further wins.
struct StickCase {
  int X, Y;
  std::vector<int> Keys;
};

class StickTest : public GamepadsTest, public testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, DirectionOfTheDominantAxisPastTheDeadZone) {
  PluggedPad pad;
  pad.Move(SDL_CONTROLLER_AXIS_LEFTX, GetParam().X);
  pad.Move(SDL_CONTROLLER_AXIS_LEFTY, GetParam().Y);
  Frame();
  EXPECT_EQ(KeysDown(input), GetParam().Keys) << GetParam().X << "," << GetParam().Y;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, StickTest,
    testing::Values(StickCase{0, 0, {}}, StickCase{StickDeadZone, 0, {}},
                    StickCase{StickDeadZone + 1, 0, {VkRight}},
                    StickCase{-StickDeadZone - 1, 0, {VkLeft}},
                    StickCase{0, -StickDeadZone, {}}, StickCase{0, StickDeadZone + 1, {VkDown}},
                    // A diagonal inside the dead zone on both axes holds nothing.
                    StickCase{7500, -7500, {}},
                    StickCase{20000, -15000, {VkRight}}, StickCase{15000, -20000, {VkUp}},
                    StickCase{-9000, 30000, {VkDown}}, StickCase{-30000, 9000, {VkLeft}},
                    StickCase{-32768, -32768, {VkLeft}},  // a tie goes to the horizontal axis
                    StickCase{20000, 20000, {VkRight}}));

// The rules at their exact edges, on readings.
TEST(KeysHeldByTest, EdgesOfTheDeadZoneAndTheTrigger) {
  PadReading pad;
  pad.Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = TriggerThreshold;
  EXPECT_TRUE(KeysHeldBy(pad).none());
  pad.Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = TriggerThreshold + 1;
  EXPECT_EQ(KeysHeldBy(pad), std::bitset<256>().set(VkSpace));

  EXPECT_EQ(StickDirection(StickDeadZone, -StickDeadZone), 0);
  EXPECT_EQ(StickDirection(StickDeadZone, -StickDeadZone - 1), 1);
  // The far end of an axis, whose size does not fit its 16 bits.
  EXPECT_EQ(StickDirection(-32768, 0), 4);
  EXPECT_EQ(StickDirection(0, -32768), 1);
}

TEST_F(GamepadsTest, KeyboardAndPadTogether) {
  PluggedPad pad;
  keyboard[SDL_SCANCODE_LEFT] = 1;
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkSpace, VkLeft}));

  // The same key from both: down while either holds it.
  keyboard[SDL_SCANCODE_SPACE] = 1;
  pad.Press(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_TRUE(input.KeyDown(VkSpace));
  keyboard[SDL_SCANCODE_SPACE] = 0;
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_TRUE(input.KeyDown(VkSpace));
  pad.Press(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_FALSE(input.KeyDown(VkSpace));
  EXPECT_TRUE(input.KeyDown(VkLeft));
}

TEST_F(GamepadsTest, SnapshotKeepsThePadsOfItsMoment) {
  PluggedPad pad;
  pad.Press(SDL_CONTROLLER_BUTTON_X);
  Frame();
  // A change after the snapshot is seen by the next one, not by this frame's tests.
  pad.Press(SDL_CONTROLLER_BUTTON_X, false);
  SDL_PumpEvents();
  EXPECT_TRUE(input.KeyDown(VkD));
  Frame();
  EXPECT_FALSE(input.KeyDown(VkD));
}

// The on-screen controls (a touch screen's) join the keyboard and the pads, as
// they stood at the snapshot, and a dialog that takes the keyboard leaves them.
TEST_F(GamepadsTest, OnScreenKeysJoinTheKeyboardAndPads) {
  PluggedPad pad;
  pad.Press(SDL_CONTROLLER_BUTTON_X);
  std::bitset<256> held;
  held.set(VkRight).set(VkSpace);
  input.SetOnScreenKeys(held);
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkSpace, VkRight, VkD}));

  input.SetOnScreenKeys({});
  EXPECT_TRUE(input.KeyDown(VkRight)) << "a change after the snapshot waits for the next";
  keyboard[SDL_SCANCODE_RIGHT] = 1;
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkRight, VkD}));

  input.SetOnScreenKeys(held);
  input.Take(keyboard.data(), 0);  // the keys taken by a dialog
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkSpace, VkRight, VkD}));
}

TEST_F(GamepadsTest, TwoPadsEachHoldTheirKeys) {
  PluggedPad first, second;
  first.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  second.Move(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  second.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkLeft, VkUp, VkD}));

  // A key both pads hold stays down until the last lets go.
  second.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  first.Press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Frame();
  EXPECT_TRUE(input.KeyDown(VkUp));
  second.Press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Frame();
  EXPECT_FALSE(input.KeyDown(VkUp));
}

TEST_F(GamepadsTest, PadUnpluggedWithAButtonHeldReleasesIt) {
  PluggedPad firing, steering;
  firing.Press(SDL_CONTROLLER_BUTTON_A);
  firing.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  steering.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Frame();
  ASSERT_TRUE(input.KeyDown(VkSpace));
  firing.Unplug();
  Frame();
  EXPECT_EQ(KeysDown(input), std::vector<int>{VkRight});
  Frame();
  EXPECT_EQ(KeysDown(input), std::vector<int>{VkRight});
}

TEST_F(GamepadsTest, PadPluggedInMidGameJoinsIn) {
  keyboard[SDL_SCANCODE_UP] = 1;
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(KeysDown(input), std::vector<int>{VkUp});
  PluggedPad late;
  late.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkSpace, VkUp}));

  // Unplugged and plugged in again, it is a new pad that counts again.
  late.Unplug();
  Frame();
  EXPECT_EQ(KeysDown(input), std::vector<int>{VkUp});
  PluggedPad again;
  again.Press(SDL_CONTROLLER_BUTTON_X);
  Frame();
  EXPECT_EQ(KeysDown(input), (std::vector<int>{VkUp, VkD}));
}

// Looking a pad up every frame made SDL add a mapping for it every frame, each
// frame slower than the last.
TEST_F(GamepadsTest, FramesLeaveSdlsMappingDatabaseAlone) {
  PluggedPad pad;
  Frame();
  const int mappings = SDL_GameControllerNumMappings();
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(SDL_GameControllerNumMappings(), mappings);
}

TEST_F(GamepadsTest, WithheldButtonReturnsOnlyAfterItsRelease) {
  PluggedPad used, other;
  used.Press(SDL_CONTROLLER_BUTTON_A);
  other.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  input.Pads().Withhold(used.Id(), SDL_CONTROLLER_BUTTON_A);
  other.Press(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_FALSE(input.KeyDown(VkSpace));  // held by `used` all along, but its press went elsewhere
  // The trigger is another control: it still fires.
  used.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frame();
  EXPECT_TRUE(input.KeyDown(VkSpace));
  used.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Frame();
  EXPECT_FALSE(input.KeyDown(VkSpace));

  used.Press(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  used.Press(SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_TRUE(input.KeyDown(VkSpace));
}

}  // namespace
}  // namespace tyrdysh
