// The scenarios' vocabulary: the colours, the regions of the picture and the
// values of the state that their checks name. A check that needs a new one
// gets it here, beside the others (vocabulary.cpp says what each is).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "main_window.h"
#include "script.h"

namespace tyrdysh::script {

constexpr int AreaTop = Form1::ToolBarHeight;  // the drawing area lies under the toolbar

// ---- colours -------------------------------------------------------------
extern const Colour ToolbarGrey, Bright, Lit, Dark, HudWhite, Red, Reddish, CaptionBlue, StarBlue,
    Purple, White, ButtonFace, TitleWhite;

// ---- regions -------------------------------------------------------------
// The picture's size, in design pixels.
int Width(const Capture& c);
int Height(const Capture& c);
extern const Region Toolbar, WholeToolbar, MessageLine, RightOfBanner, TitlePictures, HudLines,
    DetailedHud, Area, StarField, CreditLines, Ship, ShipCorner, NewGameCaptionPlace,
    SettingsCaptionPlace;
Region Control(const std::string& name);
Region RadioDot(const std::string& name);

// ---- state ---------------------------------------------------------------
State Is(std::string what, double (*value)(const Observed&), Bound must);
State Grew(std::string what, double (*value)(const Observed&), std::string since, Bound must);
double ModeOf(const Observed& o);
double NewGameShown(const Observed& o);
double SettingsShown(const Observed& o);
double FullScreenShown(const Observed& o);
double ShipX(const Observed& o);
double ShipY(const Observed& o);
double Heading(const Observed& o);
double Shots(const Observed& o);
double ShotsFired(const Observed& o);
double Stars(const Observed& o);
double SpinValue(const Observed& o);
double CaptionX(const Observed& o);
double CaptionY(const Observed& o);
double Difficulty(const Observed& o);
double ShipChosen(const Observed& o);
double SettingsHasKeys(const Observed& o);
double FocusStopOf(const Observed& o);
double LostUses(const Observed& o);
std::pair<int, int> OuterX(const Observed& o);
std::pair<int, int> OuterY(const Observed& o);
std::vector<Check> ShipListFrame();
double ClientWidthAsExpected(const Observed& o);
double ClientHeightAsExpected(const Observed& o);
double DesignWidth(const Observed& o);
double DesignHeight(const Observed& o);
double FramePastWorkAreaX(const Observed& o);
double FramePastWorkAreaY(const Observed& o);
double FrameOverMinimumWidth(const Observed& o);
double FrameOverMinimumHeight(const Observed& o);
std::vector<Check> BackFromFullScreen(const std::string& since);

}  // namespace tyrdysh::script
