/*
 * Reduces a picture to a small palette and maps its pixels onto it. ToIndexed and LimitColours
 * both gather the visible pixels, have MedianCut split them into buckets and average each bucket,
 * then look up a palette entry per visible pixel with Nearest. ToIndexed skips the cut when the
 * distinct colours already fit.
 */
#include "palette.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

namespace assetgen {
namespace {

constexpr std::size_t kFreeEntries = 255;

int Channel(const Rgb& c, int axis) { return axis == 0 ? c.R : axis == 1 ? c.G : c.B; }

struct Bucket {
  std::vector<Rgb> Colours;

  // Starting from -1 lets a bucket of one repeated colour still return axis 0, and a tie keeps the
  // earlier axis. Colours must not be empty, because both iterators are dereferenced.
  int WidestAxis() const {
    int best = 0, bestRange = -1;
    for (int axis = 0; axis < 3; ++axis) {
      const auto [lo, hi] = std::minmax_element(Colours.begin(), Colours.end(), [&](Rgb a, Rgb b) {
        return Channel(a, axis) < Channel(b, axis);
      });
      const int range = Channel(*hi, axis) - Channel(*lo, axis);
      if (range > bestRange) best = axis, bestRange = range;
    }
    return best;
  }

  int Range() const {
    const int axis = WidestAxis();
    const auto [lo, hi] = std::minmax_element(Colours.begin(), Colours.end(), [&](Rgb a, Rgb b) {
      return Channel(a, axis) < Channel(b, axis);
    });
    return Channel(*hi, axis) - Channel(*lo, axis);
  }

  // Adding n / 2 rounds to nearest: reds 10 and 11 give (21 + 1) / 2 = 11.
  Rgb Mean() const {
    long r = 0, g = 0, b = 0;
    for (Rgb c : Colours) r += c.R, g += c.G, b += c.B;
    const long n = static_cast<long>(Colours.size());
    return {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
            static_cast<std::uint8_t>((b + n / 2) / n)};
  }
};

// Repeated colours stay in the list, so a bucket is halved by pixels, not by distinct colours.
std::vector<Rgb> MedianCut(std::vector<Rgb> colours, std::size_t count) {
  std::vector<Bucket> buckets{{std::move(colours)}};
  while (buckets.size() < count) {
    auto widest = std::max_element(buckets.begin(), buckets.end(),
                                   [](const Bucket& a, const Bucket& b) { return a.Range() < b.Range(); });
    // A widest range of 0 means no bucket can be split, so the palette may be shorter than
    // `count`.
    if (widest->Colours.size() < 2 || widest->Range() == 0) break;
    const int axis = widest->WidestAxis();
    auto& cs = widest->Colours;
    // Comparing the whole colour after the chosen axis leaves ties only between identical colours,
    // so the split is repeatable.
    std::sort(cs.begin(), cs.end(), [&](Rgb a, Rgb b) {
      return std::tuple(Channel(a, axis), a.R, a.G, a.B) < std::tuple(Channel(b, axis), b.R, b.G, b.B);
    });
    Bucket upper{{cs.begin() + static_cast<std::ptrdiff_t>(cs.size() / 2), cs.end()}};
    cs.resize(cs.size() / 2);
    // Must come last: growing the vector may move the buckets and leave `widest` and `cs`
    // dangling.
    buckets.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const Bucket& b : buckets) palette.push_back(b.Mean());
  return palette;
}

// The largest result, 9 * 255 * 255 = 585225, fits an int.
int Distance(Rgb a, Rgb b) {
  const int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int Nearest(Rgb p, const std::vector<Rgb>& palette) {
  int best = 0, bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int d = Distance(p, palette[i]);
    if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
  }
  return best;
}

}  // namespace

IndexedImage ToIndexed(const RgbImage& image, Rgb key) {
  std::vector<Rgb> opaque;
  for (Rgb p : image.Pixels)
    if (!(p == key)) opaque.push_back(p);
  std::set<std::tuple<int, int, int>> distinct;
  for (Rgb p : opaque) distinct.insert({p.R, p.G, p.B});
  std::vector<Rgb> colours;
  if (distinct.size() <= kFreeEntries) {
    for (auto [r, g, b] : distinct)
      colours.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  } else {
    colours = MedianCut(opaque, kFreeEntries);
  }
  IndexedImage out{image.Width, image.Height, {}, {key}};
  // A bucket's mean can equal the key although none of its pixels does.
  for (Rgb c : colours) out.Palette.push_back(c == key ? Rgb{static_cast<std::uint8_t>(c.R + 8), c.G, c.B} : c);
  out.Palette.resize(256, key);  // unused entries; no pixel refers to them
  // Taken after the resize, which may reallocate. Leaving out entry 0 keeps visible pixels off the
  // key's index, and at most 255 choices keep the index within a byte.
  const auto first = out.Palette.begin() + 1;
  const std::vector<Rgb> choices(first, first + static_cast<std::ptrdiff_t>(colours.size()));
  for (Rgb p : image.Pixels) {
    if (p == key) {
      out.Indices.push_back(0);
      continue;
    }
    const int best = 1 + Nearest(p, choices);
    out.Indices.push_back(static_cast<std::uint8_t>(best));
  }
  return out;
}

RgbImage ToTrueColour(const IndexedImage& image) {
  RgbImage out(image.Width, image.Height);
  for (std::size_t i = 0; i < image.Indices.size(); ++i) out.Pixels[i] = image.Palette[image.Indices[i]];
  return out;
}

RgbaImage LimitColours(const RgbaImage& image, int count) {
  std::vector<Rgb> opaque;
  for (Rgba p : image.Pixels)
    if (p.A > 0) opaque.push_back({p.R, p.G, p.B});
  // MedianCut needs at least one colour, since Mean divides by the bucket's size.
  if (opaque.empty()) return image;
  const std::vector<Rgb> palette = MedianCut(opaque, static_cast<std::size_t>(count));
  RgbaImage out = image;
  for (Rgba& p : out.Pixels) {
    if (p.A == 0) continue;
    const Rgb c = palette[static_cast<std::size_t>(Nearest({p.R, p.G, p.B}, palette))];
    p = {c.R, c.G, c.B, p.A};
  }
  return out;
}

}  // namespace assetgen
