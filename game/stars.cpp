// The star field: three layers drifting left at 1, 2 and 3 pixels per frame.
#include <algorithm>

#include "game.h"

namespace tyrdysh {

namespace {

constexpr int SmallStarPicture = 0;  // one pixel: layers 1 and 2
constexpr int LargeStarPicture = 1;  // two by two pixels: layer 3

// The test looks at x before the step, so a star may pass 1 and wraps a frame later.
void DriftStar(std::int32_t& x, std::int32_t step, std::int32_t width) {
  if (x > 1) x -= step; else x = width - 1;
}

}  // namespace

void Game::UpdateStars() {
  // The settings keep StarsPerLayer within the table; the bound only guards it.
  const int count = std::min<std::int32_t>(State.StarsPerLayer, StarSlotCount);
  for (int i = 1; i <= count; ++i) {
    StarSlot& star = State.Stars[i];
    DriftStar(star.X1, 1, W());
    Out.DrawPicture(PictureList::ImageList, SmallStarPicture, star.X1, star.Y1);
    DriftStar(star.X2, 2, W());
    Out.DrawPicture(PictureList::ImageList, SmallStarPicture, star.X2, star.Y2);
    DriftStar(star.X3, 3, W());
    Out.DrawPicture(PictureList::ImageList, LargeStarPicture, star.X3, star.Y3);
  }
}

void Game::ScatterStars() {
  for (int i = 1; i <= StarSlotCount; ++i) {
    StarSlot& star = State.Stars[i];
    star.X1 = Random(W());
    star.Y1 = Random(H());
    star.X2 = Random(W());
    star.Y2 = Random(H());
    star.X3 = Random(W());
    star.Y3 = Random(H());
  }
}

}  // namespace tyrdysh
