// The one contract between the game core and the outside world.
// The frame procedure calls these operations and nothing else; the SDL layer in
// platform/ implements them for the real program, tests/ records them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tyrdysh {

// The two picture lists the frame draws from, addressed by index.
enum class PictureList : std::uint8_t {
  ImageList,   // stars and title pictures, drawn with DrawPicture
  SpriteList,  // 30 x 30 sprites, drawn with the rotated operations
};

enum class BrushStyle : std::uint8_t { Solid, Clear };

// The text canvas of the back surface. Its settings persist from frame to frame
// until the display is re-initialised, which starts a fresh canvas with these
// defaults (the classic toolkit's: small sans font, black text on a white box).
struct TextCanvas {
  std::string FontName = "MS Sans Serif";
  std::int32_t FontSize = 8;             // points at 96 dpi
  bool FontBold = false;                 // the style set holds only fsBold here
  std::uint32_t FontColor = 0x000000;    // 0xRRGGBB
  BrushStyle Brush = BrushStyle::Solid;  // Solid paints a white box behind text
};

class Platform {
 public:
  virtual ~Platform() = default;

  // W and H: current size in pixels of the drawing area; read afresh at every use.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;

  // Sets every pixel of the back surface to the colour (0xRRGGBB; the game passes 0).
  virtual void FillSurface(std::uint32_t colour) = 0;
  // Copies picture `index` whole with its top-left at (x, y), clipped, colour key skipped.
  virtual void DrawPicture(PictureList list, int index, int x, int y) = 0;
  // Scales the picture to width x height and rotates it clockwise by angle/256 of a
  // turn (modulo 256) about the point (centreX * width, centreY * height) of the
  // picture, which lands on (x, y). Keyed pixels are skipped; clipped.
  virtual void DrawPictureRotated(PictureList list, int index, int x, int y, int width,
                                  int height, double centreX, double centreY,
                                  int angle) = 0;
  // As DrawPictureRotated, blending each drawn pixel with opacity alpha/255:
  // alpha <= 0 draws nothing, alpha >= 255 draws opaque.
  virtual void DrawPictureRotatedAlpha(PictureList list, int index, int x, int y,
                                       int width, int height, double centreX,
                                       double centreY, int angle, int alpha) = 0;

  // The text canvas; the core sets its fields, WriteText reads them.
  virtual TextCanvas& Canvas() = 0;
  // Writes UTF-8 text (every character within code page 1251) in the canvas font
  // with the top-left of its first character cell at (x, y), clipped.
  virtual void WriteText(int x, int y, std::string_view text) = 0;
  // Ends the text of a frame; comes before further picture drawing and presenting.
  virtual void ReleaseCanvas() = 0;
  // Shows the back surface 1:1 at the drawing area, after the vertical blank.
  virtual void PresentFrame() = 0;

  // Takes the keyboard snapshot that every KeyDown of the frame reads.
  virtual void UpdateInput() = 0;
  // True if the Windows virtual-key code was down in the snapshot; false outside 1..255.
  virtual bool KeyDown(int code) const = 0;

  // Starts sound `index` from its beginning alongside any copies still playing.
  virtual void PlaySound(int index) = 0;

  // Frames of the last completed measuring window of at least 1000 ms, times 1000,
  // divided by the window's length in ms, rounded; 0 until a window completes.
  virtual std::int32_t FramesPerSecond() const = 0;
};

}  // namespace tyrdysh
