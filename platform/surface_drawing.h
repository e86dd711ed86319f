// The drawing half of the game's platform: the back surface in memory, the two
// picture lists, the text canvas and its renderer. Presentation, input, sound and
// the frame rate are left to the platform built on it (the SDL window, or none).
#pragma once

#include "picture_store.h"
#include "platform.h"
#include "surface.h"
#include "text_renderer.h"

namespace tyrdysh {

class SurfaceDrawing : public Platform {
 public:
  // Loads the embedded pictures and fonts; text needs SDL2_ttf and nothing else of SDL.
  SurfaceDrawing();

  const Surface& BackSurface() const { return back_; }
  // The back surface takes the drawing area's size (at least 1 x 1); its pixels
  // are kept when the size does not change.
  void ResizeBackSurface(int width, int height);
  // A re-initialised display: black back surface and the toolkit's default canvas.
  void StartFreshSurface();
  // True while the screen runs a palette mode (8 bits per pixel): alpha draws opaque.
  void SetPaletteDisplay(bool palette) { palette_ = palette; }

  std::int32_t Width() const override { return back_.Width; }
  std::int32_t Height() const override { return back_.Height; }
  void FillSurface(std::uint32_t colour) override;
  void DrawPicture(PictureList list, int index, int x, int y) override;
  void DrawPictureRotated(PictureList list, int index, int x, int y, int width, int height,
                          double centreX, double centreY, int angle) override;
  void DrawPictureRotatedAlpha(PictureList list, int index, int x, int y, int width, int height,
                               double centreX, double centreY, int angle, int alpha) override;
  TextCanvas& Canvas() override { return canvas_; }
  void WriteText(int x, int y, std::string_view text) override;
  // Text goes straight onto the back surface; there is no device context to give back.
  void ReleaseCanvas() override {}

 private:
  PictureStore& Store(PictureList list);
  const LoadedPicture* Find(PictureList list, int index);

  Surface back_{1, 1};
  bool palette_ = false;
  TextCanvas canvas_;
  PictureStore images_, sprites_;
  TextRenderer text_;
};

}  // namespace tyrdysh
