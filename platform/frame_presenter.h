// Shows a picture drawn at the design's size in a window of any size, sharp.
// A window of the design's size takes the picture as it is drawn. Otherwise the
// picture is drawn into a texture of the design's size and scaled to the
// window: by a whole factor its pixels are repeated (a window a few pixels short
// of the whole multiple cuts the last design row or column); by any other, it is first
// repeated to the next whole multiple and then reduced smoothly
// (sharp-bilinear), so that no edge is blurred over more than one window pixel.
#pragma once

#include <algorithm>

struct SDL_Renderer;
struct SDL_Texture;

namespace tyrdysh {

// How a picture of one size is shown at another.
struct Presentation {
  enum Kind { AsDrawn, Repeated, SharpBilinear } How = AsDrawn;
  int Factor = 1;  // the whole factor each pixel is repeated by first

  bool operator==(const Presentation&) const = default;
};
// Also the rule by which the pointer's place in the window is read back.
inline Presentation PresentationFor(int designWidth, int designHeight, int shownWidth, int shownHeight) {
  if (designWidth <= 0 || designHeight <= 0 || (designWidth == shownWidth && designHeight == shownHeight))
    return {};
  const auto up = [](int shown, int design) { return (shown + design - 1) / design; };
  // A whole factor whose picture covers the window by less than one design
  // pixel (675 rows at 200 % show 338): repeated, and the last row cut.
  const int k = up(shownWidth, designWidth);
  const auto covers = [k](int shown, int design) { return design * k >= shown && (design - 1) * k < shown; };
  if (k >= 2 && covers(shownWidth, designWidth) && covers(shownHeight, designHeight))
    return {Presentation::Repeated, k};
  return {Presentation::SharpBilinear,
          std::max({1, up(shownWidth, designWidth), up(shownHeight, designHeight)})};
}

class FramePresenter {
 public:
  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Starts a picture of the design's size (0 x 0: the window's own): the
  // drawing until Show goes to it, in design pixels.
  void Begin(int width, int height);
  // Puts the picture into the window at the window's size.
  void Show();
  // The texture the last picture was drawn into before it was scaled; none
  // where it was drawn straight into the window.
  SDL_Texture* Drawn() const { return scaled_ ? picture_.Texture : nullptr; }
  // After the renderer lost its device the textures are gone: new ones are
  // made for the next picture.
  void Forget();
  // Draws with this renderer from now on (after Forget: the old one's textures are freed).
  void UseRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

 private:
  struct Target {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
  };
  // A target texture of that size, made again where its size differs.
  bool Prepare(Target& target, int width, int height);
  static void Free(Target& target);

  SDL_Renderer* renderer_;
  Target picture_, repeated_;
  Presentation how_;
  bool scaled_ = false;
};

}  // namespace tyrdysh
