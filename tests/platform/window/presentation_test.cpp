// The SDL platform in a real window (run under Xvfb): the back surface reaches the
// window 1:1 at the drawing area, and the display's life starts a fresh canvas.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sdl_platform.h"

namespace tyrdysh {
namespace {

class PresentationTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 240, 180, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    platform = std::make_unique<SdlPlatform>(window);
  }
  void TearDown() override {
    platform.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // The window's pixels as the overlay sees them: the game image, before the swap.
  std::vector<std::uint32_t> PresentAndRead() {
    std::vector<std::uint32_t> pixels(240 * 180);
    platform->SetOverlay(
        [&] { glReadPixels(0, 0, 240, 180, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); });
    platform->PresentFrame();
    return pixels;
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& p, int x, int y) {
    return p[static_cast<std::size_t>(179 - y) * 240 + x] & 0xFFFFFF;  // rows from the bottom
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(PresentationTest, BackSurfaceLandsOneToOneAtTheDrawingArea) {
  platform->SetDrawingArea(10, 26, 200, 120);
  EXPECT_EQ(platform->Width(), 200);
  EXPECT_EQ(platform->Height(), 120);
  platform->FillSurface(0);
  platform->DrawPicture(PictureList::ImageList, 1, 0, 0);      // 2 x 2 star at the corner
  platform->DrawPicture(PictureList::ImageList, 0, 199, 119);  // 1 x 1 star at the far corner
  platform->DrawPicture(PictureList::ImageList, 0, 57, 31);
  const auto pixels = PresentAndRead();
  const std::uint32_t nearStar = 0x6365AA, farStar = 0x474879;  // the two star colours
  for (auto [x, y, expected] : std::vector<std::tuple<int, int, std::uint32_t>>{{10, 26, nearStar},
                                                                                {11, 27, nearStar},
                                                                                {12, 26, 0},
                                                                                {10, 28, 0},
                                                                                {9, 26, 0},
                                                                                {10, 25, 0},
                                                                                {209, 145, farStar},
                                                                                {208, 145, 0},
                                                                                {210, 145, 0},
                                                                                {67, 57, farStar},
                                                                                {68, 57, 0},
                                                                                {67, 58, 0}}) {
    EXPECT_EQ(At(pixels, x, y), expected) << x << "," << y;
  }
}

TEST_F(PresentationTest, DrawingAreaFollowsItsSize) {
  platform->SetDrawingArea(0, 0, 50, 40);
  platform->FillSurface(0x00FF00);
  auto pixels = PresentAndRead();
  EXPECT_EQ(At(pixels, 49, 39), 0x00FF00u);
  EXPECT_EQ(At(pixels, 50, 39), 0u);
  EXPECT_EQ(At(pixels, 49, 40), 0u);
  platform->SetDrawingArea(0, 0, 0, -5);  // never below 1 x 1
  EXPECT_EQ(platform->Width(), 1);
  EXPECT_EQ(platform->Height(), 1);
}

TEST_F(PresentationTest, InitialisingTheDisplayStartsAFreshCanvas) {
  platform->Canvas().FontName = "Arial";
  platform->Canvas().FontBold = true;
  platform->Canvas().Brush = BrushStyle::Clear;
  platform->PresentFrame();
  EXPECT_EQ(platform->Canvas().FontName, "Arial");  // kept from frame to frame
  platform->FinaliseDisplay();
  EXPECT_FALSE(platform->DisplayRunning());
  platform->InitialiseDisplay();
  EXPECT_TRUE(platform->DisplayRunning());
  const TextCanvas fresh;
  EXPECT_EQ(platform->Canvas().FontName, fresh.FontName);
  EXPECT_EQ(platform->Canvas().FontBold, false);
  EXPECT_EQ(platform->Canvas().Brush, BrushStyle::Solid);
}

TEST_F(PresentationTest, ShutDownDisplayShowsBlack) {
  platform->SetDrawingArea(0, 0, 100, 100);
  platform->FillSurface(0xFFFFFF);
  platform->FinaliseDisplay();
  const auto pixels = PresentAndRead();
  EXPECT_EQ(At(pixels, 50, 50), 0u);
}

TEST_F(PresentationTest, PaletteDisplayDrawsBlendsOpaque) {
  platform->SetDrawingArea(0, 0, 60, 60);
  platform->FillSurface(0);
  platform->SetPaletteDisplay(true);
  platform->DrawPictureRotatedAlpha(PictureList::SpriteList, 15, 30, 30, 30, 30, 0.5, 0.5, 0, 4);
  platform->SetPaletteDisplay(false);
  platform->DrawPictureRotatedAlpha(PictureList::SpriteList, 15, 30, 30, 30, 30, 0.5, 0.5, 0, 0);
  auto pixels = PresentAndRead();
  int bright = 0;
  for (int y = 15; y < 45; ++y)
    for (int x = 15; x < 45; ++x) bright += (At(pixels, x, y) >> 16) > 0x40;
  EXPECT_GT(bright, 20);  // the red ring at full strength, not at 4 / 255
}

}  // namespace
}  // namespace tyrdysh
