/*
 * Checks how a full-screen mode is picked from a screen's list, how a failed switch is worded, and
 * how a screen's pixel depth maps to one of the game's. The mode rule runs as a table, one test
 * per row, each a plain call with no window or shared state. The other two tests compare results
 * directly.
 */
#include "display_modes.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell_fixture.h"

namespace tyrdysh {
namespace {

struct ModeCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* Name;
  DisplayMode Requested;
  std::vector<DisplayMode> Screen;
  // Empty when no listed mode is both large enough in each direction and deep enough: for 640x480,
  // 800x400 is too low and 600x800 too narrow.
  std::optional<DisplayMode> Expected;
};

class ChooseFullScreenModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ChooseFullScreenModeTest, TakesTheModeOfTheRule) {
  const ModeCase& c = GetParam();
  // Compares size and depth together, so the right size at the wrong depth fails too.
  EXPECT_EQ(ChooseFullScreenMode(c.Requested, c.Screen), c.Expected);
}

// Screen lists in the order SDL gives them: largest first.
INSTANTIATE_TEST_SUITE_P(
    Modes, ChooseFullScreenModeTest,
    ::testing::Values(
        ModeCase{"ExactModeListed", {640, 480, 16},
                 {{1024, 768, 32}, {640, 480, 32}, {640, 480, 16}}, DisplayMode{640, 480, 16}},
        ModeCase{"SmallestLargerOfTheSameRatio", {400, 300, 16},
                 {{1024, 768, 32}, {800, 600, 32}, {640, 480, 32}}, DisplayMode{640, 480, 32}},
        ModeCase{"SameRatioBeforeASmallerOtherRatio", {640, 480, 16},
                 {{1024, 768, 16}, {720, 480, 16}}, DisplayMode{1024, 768, 16}},
        ModeCase{"OtherRatioWhenNoSameRatioFits", {640, 480, 16},
                 {{1280, 1024, 32}, {720, 480, 32}}, DisplayMode{720, 480, 32}},
        ModeCase{"RequestedDepthWhereListedAtThatSize", {640, 480, 32},
                 {{800, 600, 32}, {800, 600, 16}}, DisplayMode{800, 600, 32}},
        ModeCase{"AnyDepthAboveEightForAHighColourRequest", {640, 480, 32},
                 {{800, 600, 16}, {800, 600, 8}}, DisplayMode{800, 600, 16}},
        ModeCase{"HighColourRequestRefusesPalette", {640, 480, 16}, {{800, 600, 8}}, std::nullopt},
        ModeCase{"PaletteRequestTakesDeeper", {400, 300, 8}, {{640, 480, 16}},
                 DisplayMode{640, 480, 16}},
        ModeCase{"PaletteRequestPrefersPalette", {400, 300, 8}, {{640, 480, 32}, {640, 480, 8}},
                 DisplayMode{640, 480, 8}},
        ModeCase{"SingleModeOfAVirtualScreen", {640, 480, 16}, {{1024, 768, 24}},
                 DisplayMode{1024, 768, 24}},
        ModeCase{"TallEnoughIsNotEnough", {640, 480, 16}, {{800, 400, 32}, {600, 800, 32}},
                 std::nullopt},
        ModeCase{"OnlySmallerModes", {1024, 768, 16}, {{800, 600, 32}, {640, 480, 16}},
                 std::nullopt},
        ModeCase{"EmptyList", {640, 480, 16}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DisplayModeErrorTest, NamesTheRequestedMode) {
  // The whole text is matched, so any change of wording or spacing must be made here as well.
  EXPECT_EQ(DisplayModeError({1024, 768, 16}), "Display mode cannot be changed (1024x768 16bit)");
  EXPECT_EQ(DisplayModeError({400, 300, 8}), "Display mode cannot be changed (400x300 8bit)");
}

// SDL's significant bits of a screen's pixel formats: palettes, 15-bit
// high colour (Wine's 16-bit modes), 16, packed 24 and X11's 24 of 32.
TEST(OfferedBitCountTest, TakesTheGamesDepthOfEachScreenFormat) {
  // In-between depths go up, never down: 4 to 8, 15 to 16, 24 to 32.
  const std::vector<std::pair<int, int>> cases = {{1, 8}, {4, 8}, {8, 8}, {15, 16}, {16, 16}, {24, 32}, {32, 32}};
  for (const auto& [screen, game] : cases) EXPECT_EQ(OfferedBitCount(screen), game) << screen << " bits";
}

}  // namespace
}  // namespace tyrdysh
