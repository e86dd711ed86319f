// The 32-bit back surface and the picture blits the game draws with: plain copy
// with colour key, and the scaled, rotated draw, opaque or blended.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tyrdysh {

// Pixels are 0xAARRGGBB, row after row. The back surface ignores the alpha byte;
// a picture marks keyed (never drawn) pixels with alpha 0 and drawn ones with 0xFF.
struct Surface {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  Surface() = default;
  Surface(int width, int height, std::uint32_t fill = 0)
      : Width(width),
        Height(height),
        Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  const std::uint32_t& At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

inline constexpr std::uint32_t DrawnPixel = 0xFF000000u;

// A stretch [Begin, End) of drawn pixels along one row or one column of a picture.
struct DrawnRun {
  int Begin = 0, End = 0;
};

// The runs of every line of a picture: all runs, line after line, and where each
// line's runs start (one entry more than there are lines).
struct RunTable {
  std::vector<DrawnRun> Runs;
  std::vector<std::size_t> Starts{0};
  std::span<const DrawnRun> Line(int line) const {
    const auto i = static_cast<std::size_t>(line);
    return {Runs.data() + Starts[i], Starts[i + 1] - Starts[i]};
  }
};

// The picture pixels [Left, Right) x [Top, Bottom).
struct PictureBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A picture made ready to draw: its pixels, fixed from now on, the runs of drawn
// pixels of every row and column and the box around them, so the blits never
// look at keyed pixels.
struct LoadedPicture : Surface {
  explicit LoadedPicture(Surface pixels = {});
  std::span<const DrawnRun> RowRuns(int y) const { return rowRuns_.Line(y); }
  std::span<const DrawnRun> ColumnRuns(int x) const { return columnRuns_.Line(x); }
  PictureBox DrawnBox() const { return drawnBox_; }  // empty when every pixel is keyed

 private:
  RunTable rowRuns_, columnRuns_;
  PictureBox drawnBox_;
};

// Four pixels of a weighted picture, side by side along a row: for each channel
// of each (blue, green, red, alpha, as the bytes lie) the picture's share with
// the rounding, p * alpha + 128, and the background's weight, 255 - alpha. A
// keyed pixel has share 128 and weight 255, which leaves the background as it
// is; a drawn one's alpha channel has weight 0 and comes out 0, as in a blend.
struct WeightedBlock {
  alignas(16) std::uint16_t Share[16];
  alignas(16) std::uint16_t Weight[16];
  std::uint32_t Source[4];  // the picture's pixels, keyed ones 0
};

// A picture made ready for blended upright draws at its own size, the commonest
// blended draw (every projectile's), at one alpha: each row's drawn pixels in
// blocks of four, weighted beforehand, so that a draw only weighs in the target.
class WeightedPicture {
 public:
  // The picture must outlive this; alpha 1..254.
  WeightedPicture(const LoadedPicture& picture, int alpha);
  const LoadedPicture& Picture() const { return *picture_; }
  int Alpha() const { return alpha_; }
  // Weighs the same blocks again for another alpha.
  void Reweigh(int alpha);

  // Blocks side by side from picture column Begin on, in one picture row.
  struct Stretch {
    int Row, Begin;
    std::size_t First, Count;  // into Blocks()
  };
  std::span<const Stretch> Stretches() const { return stretches_; }
  std::span<const WeightedBlock> Blocks() const { return blocks_; }
  // The picture columns [Left, Right) the blocks cover, which may reach past its edge.
  int Left() const { return left_; }
  int Right() const { return right_; }

 private:
  const LoadedPicture* picture_;
  int alpha_ = 0;
  std::vector<Stretch> stretches_;
  std::vector<WeightedBlock> blocks_;
  int left_ = 0, right_ = 0;
};

// Placement of a rotated draw: the picture is scaled to Width x Height, its point
// (CentreX * Width, CentreY * Height) lands on (X, Y), and it is turned clockwise
// by Angle / 256 of a full turn about that point.
struct RotatedDraw {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  double CentreX = 0.5;
  double CentreY = 0.5;
  int Angle = 0;
};

void FillSurface(Surface& target, std::uint32_t colour);

// The whole picture with its top-left at (x, y), clipped; keyed pixels skipped.
void DrawPicture(Surface& target, const LoadedPicture& picture, int x, int y);

// Nearest-neighbour scaled and rotated draw, clipped; keyed pixels skipped.
// Quarter turns at the picture's own size map pixels directly, run by run; every
// other draw samples the picture at each target pixel centre.
void DrawPictureRotated(Surface& target, const LoadedPicture& picture, const RotatedDraw& draw);

// As DrawPictureRotated, each drawn pixel blended as picture * a + background * (1 - a)
// per channel, a = alpha / 255: alpha <= 0 draws nothing, alpha >= 255 is opaque,
// and a palette display (8 bits per pixel) cannot blend, so any alpha > 0 is opaque.
void DrawPictureRotatedAlpha(Surface& target, const LoadedPicture& picture, const RotatedDraw& draw,
                             int alpha, bool paletteDisplay);

// An upright draw at the picture's own size, the kind a weighted picture serves.
inline bool IsUprightAtOwnSize(const Surface& picture, const RotatedDraw& draw) {
  return (draw.Angle & 255) == 0 && draw.Width == picture.Width && draw.Height == picture.Height;
}

// DrawPictureRotatedAlpha of the weighted picture's own picture at its alpha,
// pixel for pixel; upright draws at the picture's own size that the target's
// left and right edges leave whole take the weighted blocks.
void DrawPictureWeighted(Surface& target, const WeightedPicture& weighted,
                         const RotatedDraw& draw);

// The sampling walk alone, for every angle and size, opaque at alpha 255 and
// blended below (1..254). The direct quarter-turn path must match it pixel for pixel.
void DrawPictureRotatedBySampling(Surface& target, const Surface& picture, const RotatedDraw& draw,
                                  int alpha);

// round((p * alpha + b * (255 - alpha)) / 255) for each colour channel, alpha 0..255;
// red and blue share one multiply, and t + t / 256 over 256 divides by 255 exactly
// for every sum a channel can reach.
inline std::uint32_t BlendPixel(std::uint32_t picture, std::uint32_t background, int alpha) {
  const auto a = static_cast<std::uint32_t>(alpha);
  const std::uint32_t rest = 255u - a;
  std::uint32_t rb = (picture & 0xFF00FFu) * a + (background & 0xFF00FFu) * rest + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((picture >> 8) & 0xFFu) * a + ((background >> 8) & 0xFFu) * rest + 0x80u;
  g = (g + (g >> 8)) & 0xFF00u;
  return rb | g;
}

}  // namespace tyrdysh
