/*
 * Draws on one back surface held in memory, finding pictures by list and index and handing the
 * pixel work to the free functions of the same names. The constructor loads both picture lists and
 * the two fonts, so drawing needs no further setup. An index that finds no picture draws nothing.
 * Text takes its font, colour and brush from the shared canvas at the moment of writing.
 */
#include "surface_drawing.h"

#include <algorithm>

#include "asset_tables.h"
#include "embedded.h"

namespace tyrdysh {

namespace {

std::span<const unsigned char> FontBytes(std::size_t index) {
  const auto fonts = FontFiles();
  // An absent font becomes an empty span, which keeps the text renderer from being ready; pictures
  // still draw.
  if (index >= fonts.size()) return {};
  return {fonts[index].Data, fonts[index].Size};
}

}  // namespace

SurfaceDrawing::SurfaceDrawing() : text_(FontBytes(0), FontBytes(1)) {
  images_.Load(ImageFiles(), ImageListTable);
  sprites_.Load(SpriteFiles(), SpriteListTable);
}

void SurfaceDrawing::ResizeBackSurface(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // A new size replaces the surface with one filled with 0, so the old picture is lost; 0 x 0
  // becomes 1 x 1.
  if (width != back_.Width || height != back_.Height) back_ = Surface(width, height);
}

void SurfaceDrawing::StartFreshSurface() {
  canvas_ = TextCanvas{};
  tyrdysh::FillSurface(back_, 0);
}

PictureStore& SurfaceDrawing::Store(PictureList list) {
  return list == PictureList::ImageList ? images_ : sprites_;
}

const LoadedPicture* SurfaceDrawing::Find(PictureList list, int index) {
  return Store(list).Find(index);
}

void SurfaceDrawing::FillSurface(std::uint32_t colour) { tyrdysh::FillSurface(back_, colour); }

void SurfaceDrawing::DrawPicture(PictureList list, int index, int x, int y) {
  if (const LoadedPicture* picture = Find(list, index)) tyrdysh::DrawPicture(back_, *picture, x, y);
}

void SurfaceDrawing::DrawPictureRotated(PictureList list, int index, int x, int y, int width,
                                        int height, double centreX, double centreY, int angle) {
  if (const LoadedPicture* picture = Find(list, index))
    tyrdysh::DrawPictureRotated(back_, *picture, {x, y, width, height, centreX, centreY, angle});
}

void SurfaceDrawing::DrawPictureRotatedAlpha(PictureList list, int index, int x, int y, int width,
                                             int height, double centreX, double centreY, int angle,
                                             int alpha) {
  const LoadedPicture* picture = Find(list, index);
  if (!picture) return;
  // Weighted blocks exist for alpha 1 to 254 only, and a palette display draws opaque, so other
  // cases, or a null from Weighted, take the general draw.
  const RotatedDraw draw{x, y, width, height, centreX, centreY, angle};
  // The commonest blended draw, weighted beforehand.
  if (IsUprightAtOwnSize(*picture, draw) && alpha > 0 && alpha < 255 && !palette_)
    if (const WeightedPicture* weighted = Store(list).Weighted(index, alpha))
      return tyrdysh::DrawPictureWeighted(back_, *weighted, draw);
  tyrdysh::DrawPictureRotatedAlpha(back_, *picture, draw, alpha, palette_);
}

void SurfaceDrawing::WriteText(int x, int y, std::string_view text) {
  text_.Write(back_, canvas_, x, y, text);
}

}  // namespace tyrdysh
