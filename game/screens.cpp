// The bodies of the non-play frames: the title screen with its two sliding
// pictures, and the credits and story scrollers.
#include <cstdint>

#include "game.h"

namespace tyrdysh {
namespace {

inline constexpr int BigTitlePicture = 2, SmallTitlePicture = 3;
inline constexpr int SmallTitleX = 140;
inline constexpr int ScrollerLineHeight = 13;

// Every line is written as stored, leading spaces included; nothing is centred.
template <int N>
void WriteScrollerLines(Platform& out, const Table1<const char*, N>& lines, int left, int top) {
  for (int i = 1; i <= N; ++i) out.WriteText(left, top + ScrollerLineHeight * i, lines[i]);
}

// W / 2 rounded, an exact half to the even neighbour (451 gives 226, 449 gives 224).
std::int32_t HalfToEven(std::int32_t w) {
  const std::int32_t half = w / 2;
  return (w % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

}  // namespace

void Game::UpdateTitle() {
  UpdateStars();
  if (State.TitleSlide > 1) --State.TitleSlide;
  const int slide = State.TitleSlide;
  Out.DrawPicture(PictureList::ImageList, BigTitlePicture, 0, (H() / 100) * slide + 100);
  Out.DrawPicture(PictureList::ImageList, SmallTitlePicture, SmallTitleX, 105 - slide);
}

// Colour and brush are not set here: the text takes what SetTextStyle left on
// the canvas. The bold style set here stays for the HUD of later frames.
void Game::UpdateScroller() {
  GameState& s = State;
  if (s.ScrollPos > 0) --s.ScrollPos;
  UpdateStars();
  s.RayX = HalfToEven(W());

  TextCanvas& canvas = Out.Canvas();
  canvas.FontName = "Arial";
  canvas.FontSize = 10;
  canvas.FontBold = true;

  const int top = s.ScrollPos / 2;
  if (s.GameMode == Story)
    WriteScrollerLines(Out, StoryLines, s.RayX - 150, top);
  else
    WriteScrollerLines(Out, CreditLines, s.RayX - 100, top);
  Out.ReleaseCanvas();
}

}  // namespace tyrdysh
