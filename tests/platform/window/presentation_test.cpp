// The SDL platform in a real window (run under Xvfb): the back surface reaches the
// window 1:1 at the drawing area, and the display's life starts a fresh canvas.
// Every case runs on the renderer SDL picks (OpenGL here) and on SDL's software
// renderer, the fallback where no other works.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "sdl_platform.h"

namespace tyrdysh {
namespace {

class PresentationTest : public testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 240, 180, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, GetParam());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    platform = std::make_unique<SdlPlatform>(renderer);
  }
  void TearDown() override {
    platform.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // The window's pixels as the overlay sees them: the game image, before the present.
  std::vector<std::uint32_t> PresentAndRead() {
    std::vector<std::uint32_t> pixels(240 * 180);
    platform->SetOverlay([&] {
      EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                     240 * 4),
                0)
          << SDL_GetError();
    });
    platform->PresentFrame();
    return pixels;
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& p, int x, int y) {
    return p[static_cast<std::size_t>(y) * 240 + x] & 0xFFFFFF;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_P(PresentationTest, BackSurfaceLandsOneToOneAtTheDrawingArea) {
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

// A one-pixel checkerboard at an odd place: any scaling, filtering or
// half-pixel shift on the way to the screen smears or moves it.
TEST_P(PresentationTest, CheckerboardArrivesPixelExact) {
  constexpr int X = 13, Y = 27, W = 64, H = 47;
  constexpr std::uint32_t Star = 0x474879;  // the 1 x 1 star picture
  platform->SetDrawingArea(X, Y, W, H);
  platform->FillSurface(0);
  for (int y = 0; y < H; ++y)
    for (int x = (y % 2); x < W; x += 2) platform->DrawPicture(PictureList::ImageList, 0, x, y);
  const auto pixels = PresentAndRead();
  int wrong = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 240; ++x) {
      const bool inArea = x >= X && x < X + W && y >= Y && y < Y + H;
      const std::uint32_t expected = inArea && (x - X + y - Y) % 2 == 0 ? Star : 0;
      if (At(pixels, x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << x << "," << y << ": " << std::hex << At(pixels, x, y);
    }
  EXPECT_EQ(wrong, 0);
}

TEST_P(PresentationTest, DrawingAreaFollowsItsSize) {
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

// Growing and shrinking areas in turn: nothing of a larger frame before shows
// beside a smaller one.
TEST_P(PresentationTest, AreaGrowsAndShrinks) {
  struct Area {
    int X, Y, W, H;
    std::uint32_t Colour;
  };
  for (const Area& a : {Area{0, 0, 50, 40, 0x00FF00}, Area{5, 20, 230, 150, 0xFF0000},
                        Area{100, 100, 31, 17, 0x0000FF}, Area{2, 3, 236, 170, 0xFFFF00},
                        Area{7, 9, 1, 1, 0x00FFFF}}) {
    platform->SetDrawingArea(a.X, a.Y, a.W, a.H);
    platform->FillSurface(a.Colour);
    const auto pixels = PresentAndRead();
    const int right = a.X + a.W - 1, bottom = a.Y + a.H - 1;
    for (auto [x, y, inside] : std::vector<std::tuple<int, int, bool>>{{a.X, a.Y, true},
                                                                      {right, bottom, true},
                                                                      {right + 1, bottom, false},
                                                                      {right, bottom + 1, false},
                                                                      {a.X - 1, a.Y, false},
                                                                      {a.X, a.Y - 1, false},
                                                                      {239, 179, false}}) {
      if (x < 0 || y < 0) continue;
      EXPECT_EQ(At(pixels, x, y), inside ? a.Colour : 0u)
          << a.W << "x" << a.H << " at " << x << "," << y;
    }
  }
}

TEST_P(PresentationTest, InitialisingTheDisplayStartsAFreshCanvas) {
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

TEST_P(PresentationTest, ShutDownDisplayShowsBlack) {
  platform->SetDrawingArea(0, 0, 100, 100);
  platform->FillSurface(0xFFFFFF);
  platform->FinaliseDisplay();
  const auto pixels = PresentAndRead();
  EXPECT_EQ(At(pixels, 50, 50), 0u);
}

TEST_P(PresentationTest, PaletteDisplayDrawsBlendsOpaque) {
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

INSTANTIATE_TEST_SUITE_P(Renderers, PresentationTest,
                         testing::Values(Uint32{0}, Uint32{SDL_RENDERER_SOFTWARE}),
                         [](const auto& info) {
                           return std::string(info.param ? "Software" : "Picked");
                         });

// SDL would stand in for a refused vsync with whole-millisecond sleeps (62.5 Hz
// for 60); the platform turns that off and paces by its own deadline.
TEST(PresentationPacingTest, SoftwareRendererPacesByDeadline) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlPlatform platform(renderer);
    EXPECT_TRUE(platform.PacingByDeadline());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace tyrdysh
