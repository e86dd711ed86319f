#include "surface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "axis_walk.h"
#include "blend_kernels.h"

namespace tyrdysh {

namespace {

// The runs of drawn pixels of `lines` lines of `length` pixels each.
template <typename PixelAt>
RunTable CollectRuns(int lines, int length, PixelAt pixelAt) {
  RunTable table;
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < length;) {
      while (i < length && !(pixelAt(line, i) & DrawnPixel)) ++i;
      const int begin = i;
      while (i < length && (pixelAt(line, i) & DrawnPixel)) ++i;
      if (i > begin) table.Runs.push_back({begin, i});
    }
    table.Starts.push_back(table.Runs.size());
  }
  return table;
}

// The smallest box holding every run of a picture's rows.
PictureBox BoxAround(const RunTable& rowRuns) {
  PictureBox box{INT_MAX, INT_MAX, 0, 0};
  for (int y = 0; y + 1 < int(rowRuns.Starts.size()); ++y)
    for (const DrawnRun& run : rowRuns.Line(y))
      box = {std::min(box.Left, run.Begin), std::min(box.Top, y), std::max(box.Right, run.End),
             y + 1};
  return box.Right > 0 ? box : PictureBox{};
}

// The opaque counterpart of the blend kernels (blend_kernels.h).
struct CopyPixel {
  void Run(std::uint32_t* dst, const std::uint32_t* src, std::ptrdiff_t step, int count,
           bool /*spare*/) const {
    for (int i = 0; i < count; ++i, src += step) dst[i] = *src & ~DrawnPixel;
  }
  void Four(std::uint32_t* dst, const std::uint32_t (&pixels)[4]) const {
    for (int i = 0; i < 4; ++i) Masked(dst[i], pixels[i]);
  }
  void Masked(std::uint32_t& dst, std::uint32_t p) const {
    const std::uint32_t drawn = DrawnMask(p);
    dst = (p & ~DrawnPixel & drawn) | (dst & ~drawn);
  }
};

struct Turn {
  double Cos, Sin;
};

// Quarter turns take exact values so that their pixels map one to one.
Turn TurnFor(int angle) {
  switch (angle & 255) {
    case 0:
      return {1, 0};
    case 64:
      return {0, 1};
    case 128:
      return {-1, 0};
    case 192:
      return {0, -1};
    default: {
      const double radians = (angle & 255) * (2 * std::numbers::pi / 256);
      return {std::cos(radians), std::sin(radians)};
    }
  }
}

constexpr double FixedOne = 65536.0;

// floor(v * 65536), with no call into the maths library on every row.
std::int64_t ToFixed(double v) {
  const double scaled = v * FixedOne;
  const auto truncated = static_cast<std::int64_t>(scaled);
  return truncated - (static_cast<double>(truncated) > scaled);
}

// floor and ceil, inline: the library's are calls on processors before SSE4.1.
double Floor(double v) {
  const auto truncated = static_cast<double>(static_cast<std::int64_t>(v));
  return truncated - (truncated > v);
}
double Ceil(double v) { return -Floor(-v); }

// A pivot of at most 16 binary places, small enough that the fixed-point walks
// about it round nothing.
bool IsExactPivot(double v) { return std::abs(v) < 0x1p30 && v * FixedOne == Floor(v * FixedOne); }

// Where a rotated draw lands: the clipped box of target pixels it may touch, and
// for each target row the source position (16.16 fixed point) under the centre
// of the box's first pixel, with the step from one pixel to the next.
struct Placement {
  Turn T;
  double PivotX, PivotY, Kx, Ky;
  int X, Y;
  int Left, Right, Top, Bottom;
  std::int64_t StepU, StepV;

  std::pair<std::int64_t, std::int64_t> RowStart(int row) const {
    const double vx = Left + 0.5 - X, vy = row + 0.5 - Y;
    return {ToFixed((vx * T.Cos + vy * T.Sin + PivotX) * Kx),
            ToFixed((-vx * T.Sin + vy * T.Cos + PivotY) * Ky)};
  }

  // For a quarter turn at scale 1 with a pivot of at most 16 binary places,
  // RowStart rounds nothing: each row's start is then the one before it plus
  // this, and no row needs working out afresh.
  std::optional<std::pair<std::int64_t, std::int64_t>> ExactRowStep() const {
    if (Kx != 1 || Ky != 1 || !IsExactPivot(PivotX) || !IsExactPivot(PivotY)) return {};
    return std::pair{ToFixed(T.Sin), ToFixed(T.Cos)};
  }
};

// The target pixels the rectangle [x0, x1) x [y0, y1) of the scaled, unturned
// picture may touch once turned about the pivot, clipped to the target.
struct TargetBox {
  int Left, Right, Top, Bottom;
};
TargetBox TurnedBox(const Surface& target, const Placement& p, double x0, double y0, double x1,
                    double y1) {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (double cx : {x0, x1}) {
    for (double cy : {y0, y1}) {
      const double vx = cx - p.PivotX, vy = cy - p.PivotY;
      const double x = p.X + vx * p.T.Cos - vy * p.T.Sin, y = p.Y + vx * p.T.Sin + vy * p.T.Cos;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  return {static_cast<int>(std::max(0.0, Floor(minX))),
          static_cast<int>(std::min(double(target.Width), Ceil(maxX))),
          static_cast<int>(std::max(0.0, Floor(minY))),
          static_cast<int>(std::min(double(target.Height), Ceil(maxY)))};
}

bool IsDirectQuarterTurn(const Surface& picture, const RotatedDraw& d) {
  return (d.Angle & 63) == 0 && d.Width == picture.Width && d.Height == picture.Height;
}

// TurnedBox of a whole picture at a quarter turn and scale 1, without the corner
// loop: each corner's second term there is a signed zero, which changes nothing,
// so the same sums of the first terms give the same box.
TargetBox QuarterTurnedBox(const Surface& target, const Placement& p, int angle, double w,
                           double h) {
  const double lowX = 0 - p.PivotX, highX = w - p.PivotX;
  const double lowY = 0 - p.PivotY, highY = h - p.PivotY;
  double x0, x1, y0, y1;
  switch (angle & 255) {
    case 0:
      x0 = p.X + lowX, x1 = p.X + highX, y0 = p.Y + lowY, y1 = p.Y + highY;
      break;
    case 64:
      x0 = p.X - highY, x1 = p.X - lowY, y0 = p.Y + lowX, y1 = p.Y + highX;
      break;
    case 128:
      x0 = p.X + -highX, x1 = p.X + -lowX, y0 = p.Y + -highY, y1 = p.Y + -lowY;
      break;
    default:
      x0 = p.X + lowY, x1 = p.X + highY, y0 = p.Y + -highX, y1 = p.Y + -lowX;
      break;
  }
  return {static_cast<int>(std::max(0.0, Floor(x0))),
          static_cast<int>(std::min(double(target.Width), Ceil(x1))),
          static_cast<int>(std::max(0.0, Floor(y0))),
          static_cast<int>(std::min(double(target.Height), Ceil(y1)))};
}

std::optional<Placement> Place(const Surface& target, const Surface& picture,
                               const RotatedDraw& d) {
  if (d.Width <= 0 || d.Height <= 0 || picture.Width <= 0 || picture.Height <= 0) return {};
  if (!std::isfinite(d.CentreX) || !std::isfinite(d.CentreY)) return {};
  Placement p{};
  p.T = TurnFor(d.Angle);
  p.PivotX = d.CentreX * d.Width, p.PivotY = d.CentreY * d.Height;
  p.X = d.X, p.Y = d.Y;
  // Source position of a target pixel centre: turn back, then unscale.
  p.Kx = double(picture.Width) / d.Width, p.Ky = double(picture.Height) / d.Height;
  p.StepU = ToFixed(p.T.Cos * p.Kx), p.StepV = ToFixed(-p.T.Sin * p.Ky);
  const TargetBox box = IsDirectQuarterTurn(picture, d)
                            ? QuarterTurnedBox(target, p, d.Angle, d.Width, d.Height)
                            : TurnedBox(target, p, 0, 0, d.Width, d.Height);
  p.Left = box.Left, p.Right = box.Right, p.Top = box.Top, p.Bottom = box.Bottom;
  if (p.Left >= p.Right || p.Top >= p.Bottom) return {};
  return p;
}

// Leaves out the rows of a sampled draw that reach only pixels outside `drawn`,
// false when none is left. Such a row lies half a target pixel or more off the
// box. Along a row the walk drifts by less than a 65536th of a source pixel per
// step, so while that stays well under half a target pixel, it never reaches one.
bool KeepToRowsOver(PictureBox drawn, const Surface& target, Placement& p) {
  if (drawn.Left >= drawn.Right || drawn.Top >= drawn.Bottom) return false;
  if ((p.Right - p.Left + 2) * 3.0 >= FixedOne * std::min(p.Kx, p.Ky)) return true;
  const TargetBox box = TurnedBox(target, p, drawn.Left / p.Kx, drawn.Top / p.Ky,
                                  drawn.Right / p.Kx, drawn.Bottom / p.Ky);
  p.Top = std::max(p.Top, box.Top), p.Bottom = std::min(p.Bottom, box.Bottom);
  return p.Top < p.Bottom;
}

// A walk along one target row: the picture pixels under its pixel centres, one
// after another, from (u, v) on by (stepU, stepV), in 16.16 fixed point counted
// from the corner of a box of the picture that the walk keeps to. Both positions
// share one 64-bit register, the column's above the row's, so that one addition
// steps both; that holds while the box is at most 65536 pixels each way.
class PackedWalk {
 public:
  static constexpr int MaxSide = 0x10000;

  PackedWalk(const Surface& picture, PictureBox box, std::int64_t u, std::int64_t v,
             std::int64_t stepU, std::int64_t stepV)
      : pixels_(&picture.At(box.Left, box.Top)),
        width_(picture.Width),
        at_(std::uint64_t(u) << 32 | std::uint32_t(v)),
        step_((std::uint64_t(stepU) << 32) + std::uint64_t(stepV)) {}

  std::uint32_t Next() {
    const std::uint32_t pixel = pixels_[(std::uint32_t(at_) >> 16) * width_ + (at_ >> 48)];
    at_ += step_;
    return pixel;
  }

 private:
  const std::uint32_t* pixels_;
  std::uint64_t width_, at_, step_;
};

// Hands every target pixel whose centre falls on `box` of the turned, scaled
// picture the source pixel under that centre; centres outside the box fall on
// keyed pixels only. Along a row only the stretch of centres over the box is
// walked; keyed pixels are masked out rather than branched over, as on a turned
// sprite they come and go at random. The box must fit a packed walk.
template <typename Plot>
void SampleBox(Surface& target, const Surface& picture, PictureBox box, const Placement& p,
               Plot plot) {
  const std::int64_t left = std::int64_t{box.Left} << 16, top = std::int64_t{box.Top} << 16;
  const AxisWalk walkU(p.StepU, (std::int64_t{box.Right} << 16) - left);
  const AxisWalk walkV(p.StepV, (std::int64_t{box.Bottom} << 16) - top);
  const std::int64_t n = p.Right - p.Left;
  // The walks of a batch of rows are worked out before any is drawn: each
  // row's is a long chain of dependent steps, and rows side by side let the
  // processor work on several at once.
  constexpr int Batch = 64;
  std::int64_t us[Batch], vs[Batch], firsts[Batch], ends[Batch];
  for (int batchTop = p.Top; batchTop < p.Bottom; batchTop += Batch) {
    const int rows = std::min(Batch, p.Bottom - batchTop);
    for (int i = 0; i < rows; ++i) {
      const auto [u, v] = p.RowStart(batchTop + i);
      us[i] = u - left, vs[i] = v - top;
    }
    for (int i = 0; i < rows; ++i) {
      const auto [firstU, endU] = walkU.Inside(us[i]);
      const auto [firstV, endV] = walkV.Inside(vs[i]);
      firsts[i] = std::max({firstU, firstV, std::int64_t{0}});
      ends[i] = std::min({endU, endV, n});
    }
    for (int i = 0; i < rows; ++i) {
      if (firsts[i] >= ends[i]) continue;
      PackedWalk walk(picture, box, us[i] + firsts[i] * p.StepU, vs[i] + firsts[i] * p.StepV,
                      p.StepU, p.StepV);
      std::uint32_t* dst = &target.At(p.Left, batchTop + i);
      std::int64_t k = firsts[i];
      for (; k + 4 <= ends[i]; k += 4) {
        const std::uint32_t pixels[4] = {walk.Next(), walk.Next(), walk.Next(), walk.Next()};
        plot.Four(dst + k, pixels);
      }
      for (; k < ends[i]; ++k) plot.Masked(dst[k], walk.Next());
    }
  }
}

// SampleBox over `box` in pieces a packed walk can take; a sprite is one piece.
template <typename Plot>
void SampleRotated(Surface& target, const Surface& picture, PictureBox box, Placement p,
                   Plot plot) {
  if (!KeepToRowsOver(box, target, p)) return;
  constexpr int Side = PackedWalk::MaxSide;
  for (int top = box.Top; top < box.Bottom; top += Side)
    for (int left = box.Left; left < box.Right; left += Side)
      SampleBox(target, picture,
                {left, top, std::min(left + Side, box.Right), std::min(top + Side, box.Bottom)}, p,
                plot);
}

// A quarter turn at scale 1 reads one picture row (turns 0 and 128) or column
// (64 and 192) for each target row, one pixel per target pixel, forwards or
// backwards: each run of that line lands as one stretch of the target row. The
// start of each row comes from the same placement as the sampling walk, so both
// pick the same pixels. Kept out of line: inlined into its caller, its loops
// run short of registers.
template <bool AlongRows, int Direction, typename Plot>
[[gnu::noinline]] void DrawQuarterTurn(Surface& target, const LoadedPicture& picture,
                                       const Placement& p, Plot plot) {
  const int lines = AlongRows ? picture.Height : picture.Width;
  const std::ptrdiff_t stride = AlongRows ? 1 : picture.Width;
  // The next row's start is worked out before this row's runs are drawn, so
  // that the processor does both at once.
  const auto exactStep = p.ExactRowStep();
  auto next = p.RowStart(p.Top);
  int top = p.Top, bottom = p.Bottom;
  if (exactStep) {
    // Each row is then one line on from the last: rows whose line holds no
    // drawn pixel are never visited.
    const PictureBox drawn = picture.DrawnBox();
    const std::int64_t line = (AlongRows ? next.second : next.first) >> 16;
    const bool forwards = (AlongRows ? exactStep->second : exactStep->first) > 0;
    const std::int64_t low = AlongRows ? drawn.Top : drawn.Left;
    const std::int64_t high = AlongRows ? drawn.Bottom : drawn.Right;
    const std::int64_t first = forwards ? low - line : line - high + 1;  // rows after p.Top
    top = int(std::clamp<std::int64_t>(p.Top + first, p.Top, p.Bottom));
    bottom = int(std::clamp<std::int64_t>(p.Top + first + (high - low), top, p.Bottom));
    next = {next.first + (top - p.Top) * exactStep->first,
            next.second + (top - p.Top) * exactStep->second};
  }
  // Whether the three pixels after a run lie inside the target, by index: a
  // pointer past the end would be undefined even to compare.
  const auto pixelCount = static_cast<std::int64_t>(target.Pixels.size());
  for (int row = top; row < bottom; ++row) {
    const auto [u, v] = next;
    if (exactStep)
      next = {u + exactStep->first, v + exactStep->second};
    else if (row + 1 < bottom)
      next = p.RowStart(row + 1);
    const auto line = (AlongRows ? v : u) >> 16;
    if (line < 0 || line >= lines) continue;
    const auto first = (AlongRows ? u : v) >> 16;  // line position under the box's first pixel
    const std::uint32_t* source = AlongRows ? &picture.At(0, int(line)) : &picture.At(int(line), 0);
    std::uint32_t* dst = &target.At(0, row);
    // Target column of line position x: shift + x forwards, shift - x backwards.
    const std::int64_t shift = Direction > 0 ? p.Left - first : p.Left + first;
    for (const DrawnRun& run :
         AlongRows ? picture.RowRuns(int(line)) : picture.ColumnRuns(int(line))) {
      // Target columns whose line position falls in the run.
      std::int64_t begin = Direction > 0 ? shift + run.Begin : shift - run.End + 1;
      std::int64_t end = begin + (run.End - run.Begin);
      begin = std::max<std::int64_t>(begin, p.Left);
      end = std::min<std::int64_t>(end, p.Right);
      if (begin >= end) continue;
      const std::uint32_t* src = source + (Direction > 0 ? begin - shift : shift - begin) * stride;
      plot.Run(dst + begin, src, Direction * stride, static_cast<int>(end - begin),
               std::int64_t{row} * target.Width + end + 3 <= pixelCount);
    }
  }
}

template <typename Plot>
void DrawRotated(Surface& target, const LoadedPicture& picture, const RotatedDraw& d, Plot plot) {
  const std::optional<Placement> p = Place(target, picture, d);
  if (!p) return;
  if (!IsDirectQuarterTurn(picture, d))
    return SampleRotated(target, picture, picture.DrawnBox(), *p, plot);
  switch (d.Angle & 255) {
    case 0:
      return DrawQuarterTurn<true, 1>(target, picture, *p, plot);
    case 64:
      return DrawQuarterTurn<false, -1>(target, picture, *p, plot);
    case 128:
      return DrawQuarterTurn<true, -1>(target, picture, *p, plot);
    default:
      return DrawQuarterTurn<false, 1>(target, picture, *p, plot);
  }
}

}  // namespace

LoadedPicture::LoadedPicture(Surface pixels)
    : Surface(std::move(pixels)),
      rowRuns_(CollectRuns(Height, Width, [this](int y, int x) { return At(x, y); })),
      columnRuns_(CollectRuns(Width, Height, [this](int x, int y) { return At(x, y); })),
      drawnBox_(BoxAround(rowRuns_)) {}

WeightedPicture::WeightedPicture(const LoadedPicture& picture, int alpha) : picture_(&picture) {
  // A row's runs share a stretch while the keyed gap between them is at most a
  // block: weighing it costs less than starting another stretch. Stretches are
  // then more than a block apart, so their blocks never overlap.
  constexpr int LongestGap = 4;
  const auto addStretch = [&](int row, int begin, int end) {
    const std::size_t count = static_cast<std::size_t>(end - begin + 3) / 4;
    stretches_.push_back({row, begin, blocks_.size(), count});
    for (std::size_t i = 0; i < count; ++i) {
      WeightedBlock& block = blocks_.emplace_back();
      for (int k = 0; k < 4; ++k) {
        const int x = begin + int(4 * i) + k;
        const std::uint32_t p = x < picture.Width ? picture.At(x, row) : 0u;
        block.Source[k] = p & DrawnPixel ? p : 0u;
      }
    }
    left_ = std::min(left_, begin);
    right_ = std::max(right_, begin + int(4 * count));
  };
  left_ = INT_MAX;
  for (int y = 0; y < picture.Height; ++y) {
    const std::span<const DrawnRun> runs = picture.RowRuns(y);
    for (std::size_t i = 0; i < runs.size();) {
      const int begin = runs[i].Begin;
      int end = runs[i].End;
      for (++i; i < runs.size() && runs[i].Begin - end <= LongestGap; ++i) end = runs[i].End;
      addStretch(y, begin, end);
    }
  }
  if (stretches_.empty()) left_ = 0;
  Reweigh(alpha);
}

void WeightedPicture::Reweigh(int alpha) {
  alpha_ = alpha;
  const auto share = static_cast<std::uint16_t>(alpha);
  const auto rest = static_cast<std::uint16_t>(255 - alpha);
  for (WeightedBlock& block : blocks_) {
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t p = block.Source[k];
      for (int c = 0; c < 4; ++c) {
        const bool blended = (p & DrawnPixel) && c < 3;
        const auto channel = static_cast<std::uint16_t>((p >> (8 * c)) & 0xFFu);
        block.Share[4 * k + c] = static_cast<std::uint16_t>((blended ? channel * share : 0) + 0x80);
        block.Weight[4 * k + c] = p & DrawnPixel ? (blended ? rest : 0) : 255;
      }
    }
  }
}

void FillSurface(Surface& target, std::uint32_t colour) {
  // Black, the clear of every frame, is one byte over and over: a memset,
  // which the system does fastest (in WebAssembly one memory.fill).
  if (colour == (colour & 0xFFu) * 0x01010101u)
    std::memset(target.Pixels.data(), int(colour & 0xFFu), target.Pixels.size() * sizeof(colour));
  else
    std::fill(target.Pixels.begin(), target.Pixels.end(), colour);
}

void DrawPicture(Surface& target, const LoadedPicture& picture, int x, int y) {
  const int left = std::max(0, x), right = std::min(target.Width, x + picture.Width);
  const int top = std::max(0, y), bottom = std::min(target.Height, y + picture.Height);
  for (int row = top; row < bottom; ++row) {
    const std::uint32_t* src = &picture.At(0, row - y) - x;  // indexed by target column
    std::uint32_t* dst = &target.At(0, row);
    for (const DrawnRun& run : picture.RowRuns(row - y)) {
      const int end = std::min(right, x + run.End);
      for (int col = std::max(left, x + run.Begin); col < end; ++col)
        dst[col] = src[col] & ~DrawnPixel;
    }
  }
}

void DrawPictureRotated(Surface& target, const LoadedPicture& picture, const RotatedDraw& draw) {
  DrawRotated(target, picture, draw, CopyPixel{});
}

void DrawPictureRotatedAlpha(Surface& target, const LoadedPicture& picture, const RotatedDraw& draw,
                             int alpha, bool paletteDisplay) {
  if (alpha <= 0) return;
  if (alpha >= 255 || paletteDisplay) return DrawPictureRotated(target, picture, draw);
  DrawRotated(target, picture, draw, BlendKernel{alpha});
}

void DrawPictureWeighted(Surface& target, const WeightedPicture& weighted,
                         const RotatedDraw& draw) {
  const LoadedPicture& picture = weighted.Picture();
  const auto blendAsUsual = [&] {
    DrawPictureRotatedAlpha(target, picture, draw, weighted.Alpha(), false);
  };
  const double pivotX = draw.CentreX * draw.Width, pivotY = draw.CentreY * draw.Height;
  if (!IsUprightAtOwnSize(picture, draw) || !IsExactPivot(pivotX) || !IsExactPivot(pivotY))
    return blendAsUsual();
  // Where the picture's top-left pixel lands. About an exact pivot the usual
  // placement comes down to this: the picture pixel under target column c is
  // floor(c + 0.5 - X + pivot), and the box it clips holds every picture row
  // and column, so only the target's edges clip.
  const std::int64_t left = draw.X - static_cast<std::int64_t>(Floor(pivotX + 0.5));
  const std::int64_t top = draw.Y - static_cast<std::int64_t>(Floor(pivotY + 0.5));
  if (left + weighted.Left() < 0 || left + weighted.Right() > target.Width) return blendAsUsual();
  const std::span<const WeightedBlock> blocks = weighted.Blocks();
  for (const WeightedPicture::Stretch& stretch : weighted.Stretches()) {
    const std::int64_t row = top + stretch.Row;
    if (row < 0 || row >= target.Height) continue;
    std::uint32_t* dst = &target.At(int(left + stretch.Begin), int(row));
    for (std::size_t i = 0; i < stretch.Count; ++i)
      WeightedKernel::Block(dst + 4 * i, blocks[stretch.First + i]);
  }
}

void DrawPictureRotatedBySampling(Surface& target, const Surface& picture, const RotatedDraw& draw,
                                  int alpha) {
  const std::optional<Placement> p = Place(target, picture, draw);
  if (!p || alpha <= 0) return;
  const PictureBox whole{0, 0, picture.Width, picture.Height};
  if (alpha >= 255)
    SampleRotated(target, picture, whole, *p, CopyPixel{});
  else
    SampleRotated(target, picture, whole, *p, BlendKernel{alpha});
}

}  // namespace tyrdysh
