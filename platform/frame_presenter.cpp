/*
 * Redirects drawing into an offscreen texture when the window's size differs from the design's,
 * then scales that texture to the window. Begin chooses the scaling and the render target, and
 * Show relies on both, so each picture needs Begin, the drawing, then Show. Textures are kept
 * between pictures and remade when their size changes.
 */
#include "frame_presenter.h"

#include <SDL.h>

#include <algorithm>

namespace tyrdysh {

FramePresenter::~FramePresenter() {
  Free(picture_);
  Free(repeated_);
}

void FramePresenter::Free(Target& target) {
  if (target.Texture) SDL_DestroyTexture(target.Texture);
  // Clearing the handle lets Free run again, as after Forget, without destroying a texture twice.
  target = {};
}

void FramePresenter::Forget() {
  // SDL keeps the lost textures as handles with nothing behind them.
  Free(picture_);
  Free(repeated_);
}

bool FramePresenter::Prepare(Target& target, int width, int height) {
  if (target.Texture && target.Width == width && target.Height == height) return true;
  Free(target);
  target.Texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target.Texture) return false;
  target.Width = width;
  target.Height = height;
  SDL_SetTextureBlendMode(target.Texture, SDL_BLENDMODE_NONE);
  return true;
}

void FramePresenter::Begin(int width, int height) {
  int shownWidth = 0, shownHeight = 0;
  // With a texture still bound, SDL would report that texture's size instead of the window's.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &shownWidth, &shownHeight);
  how_ = PresentationFor(width, height, shownWidth, shownHeight);
  // Where no texture can be had, the picture goes straight to the window, unscaled.
  scaled_ = how_.How != Presentation::AsDrawn && Prepare(picture_, width, height) &&
            SDL_SetRenderTarget(renderer_, picture_.Texture) == 0;
}

void FramePresenter::Show() {
  if (!scaled_) return;
  SDL_Texture* shown = picture_.Texture;
  // Reset each time, since a factor of 1 leaves this texture set to linear below.
  SDL_SetTextureScaleMode(picture_.Texture, SDL_ScaleModeNearest);
  if (how_.How == Presentation::SharpBilinear) {
    // For example, 640 x 480 in a 1000 x 750 window is repeated to 1280 x 960, then reduced.
    // Without the second texture, the picture itself is scaled linearly.
    if (how_.Factor > 1 && Prepare(repeated_, picture_.Width * how_.Factor, picture_.Height * how_.Factor) &&
        SDL_SetRenderTarget(renderer_, repeated_.Texture) == 0) {
      SDL_RenderCopy(renderer_, picture_.Texture, nullptr, nullptr);
      shown = repeated_.Texture;
    }
    SDL_SetTextureScaleMode(shown, SDL_ScaleModeLinear);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  if (how_.How != Presentation::Repeated) {
    SDL_RenderCopy(renderer_, shown, nullptr, nullptr);
    return;
  }
  const SDL_Rect whole{0, 0, picture_.Width * how_.Factor, picture_.Height * how_.Factor};
  SDL_RenderCopy(renderer_, shown, nullptr, &whole);
}

}  // namespace tyrdysh
