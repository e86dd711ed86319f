// The blend kernel the blits use against the plain one, bit for bit: every
// alpha, runs of every length up to a few blocks of four along rows and columns
// in both directions, with and without room after them, and sampled pixels,
// four or one at a time, keyed at random.
#include "blend_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tyrdysh {
namespace {

constexpr int Columns = 30, Rows = 30;

class BlendKernelTest : public testing::Test {
 protected:
  std::mt19937 random_{17};

  std::uint32_t AnyPixel() { return static_cast<std::uint32_t>(random_()); }
  std::vector<std::uint32_t> AnyPixels(std::size_t n) {
    std::vector<std::uint32_t> pixels(n);
    for (std::uint32_t& p : pixels) p = AnyPixel();
    return pixels;
  }
};

TEST_F(BlendKernelTest, RunsMatchThePlainBlend) {
  const std::vector<std::uint32_t> picture = AnyPixels(Columns * Rows);
  // Along a row or a column, forwards or backwards, from the picture's middle.
  const std::ptrdiff_t steps[] = {1, -1, Columns, -Columns};
  const std::uint32_t* middle = picture.data() + (Rows / 2) * Columns + Columns / 2;
  for (int alpha = 1; alpha < 255; ++alpha) {
    for (const std::ptrdiff_t step : steps) {
      for (int count = 0; count <= 14; ++count) {
        const std::vector<std::uint32_t> background = AnyPixels(18);
        for (const bool spare : {false, true}) {
          std::vector<std::uint32_t> plain = background, kernel = background;
          PlainBlend{alpha}.Run(plain.data(), middle, step, count);
          BlendKernel{alpha}.Run(kernel.data(), middle, step, count, spare);
          ASSERT_EQ(kernel, plain) << "alpha " << alpha << ", step " << step << ", " << count
                                   << (spare ? ", room after the run" : "");
        }
      }
    }
  }
}

TEST_F(BlendKernelTest, SampledFoursMatchThePlainBlend) {
  for (int alpha = 1; alpha < 255; ++alpha) {
    for (int i = 0; i < 64; ++i) {
      std::uint32_t pixels[4];
      for (std::uint32_t& p : pixels) p = AnyPixel();  // the top bit keys about half of them
      const std::vector<std::uint32_t> background = AnyPixels(4);
      std::vector<std::uint32_t> plain = background, kernel = background;
      PlainBlend{alpha}.Four(plain.data(), pixels);
      BlendKernel{alpha}.Four(kernel.data(), pixels);
      ASSERT_EQ(kernel, plain) << "alpha " << alpha;
      for (int k = 0; k < 4; ++k) {
        if (!(pixels[k] & DrawnPixel)) {
          ASSERT_EQ(plain[k], background[k]) << "keyed pixel drawn";
        }
      }
    }
  }
}

TEST_F(BlendKernelTest, SinglePixelsMatchThePlainBlend) {
  for (int alpha = 1; alpha < 255; ++alpha) {
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t pixel = AnyPixel(), background = AnyPixel();
      std::uint32_t plain = background, kernel = background;
      PlainBlend{alpha}.Masked(plain, pixel);
      BlendKernel{alpha}.Masked(kernel, pixel);
      ASSERT_EQ(kernel, plain) << "alpha " << alpha << ", pixel " << std::hex << pixel << " on "
                               << background;
    }
  }
}

// Text's coverage blend: lines of every length up to a few blocks of four,
// their coverage none, full or between, as a glyph's edges have it, and blocks
// with no coverage at all between them.
TEST_F(BlendKernelTest, CoverageRunsMatchThePlainOne) {
  const std::uint32_t coverages[] = {0, 0, 0, 255, 255, 1, 128, 254};
  for (int line = 0; line < 2000; ++line) {
    const int count = line % 19;
    std::vector<std::uint32_t> glyph = AnyPixels(count);
    for (int i = 0; i < count; ++i) {
      const bool emptyBlock = (line / 19) % 3 == 0 && i / 4 == 1;
      const std::uint32_t coverage = emptyBlock ? 0 : coverages[random_() % std::size(coverages)];
      glyph[i] = (glyph[i] & 0xFFFFFFu) | coverage << 24;
    }
    const std::vector<std::uint32_t> background = AnyPixels(count);
    std::vector<std::uint32_t> plain = background, kernel = background;
    PlainCoverage::Run(plain.data(), glyph.data(), count);
    CoverageKernel::Run(kernel.data(), glyph.data(), count);
    ASSERT_EQ(kernel, plain) << "line " << line << " of " << count;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t coverage = glyph[i] >> 24;
      if (coverage == 0) {
        ASSERT_EQ(plain[i], background[i]) << "uncovered pixel changed";
      }
      if (coverage == 255) {
        ASSERT_EQ(plain[i], glyph[i] & 0xFFFFFFu) << "covered pixel not the glyph's";
      }
    }
  }
}

// A weighted picture's blocks, keyed pixels at random among them, on any
// background: the kernel as the plain one, and both as BlendPixel on drawn
// pixels and the background untouched on keyed ones, at every alpha.
TEST_F(BlendKernelTest, WeightedBlocksMatchTheBlend) {
  Surface pixels(Columns, Rows);
  for (std::uint32_t& p : pixels.Pixels) p = AnyPixel() | (random_() % 4 == 0 ? 0 : DrawnPixel);
  const LoadedPicture picture(pixels);
  WeightedPicture weighted(picture, 1);
  for (int alpha = 1; alpha < 255; ++alpha) {
    weighted.Reweigh(alpha);
    for (const WeightedBlock& block : weighted.Blocks()) {
      const std::vector<std::uint32_t> background = AnyPixels(4);
      std::vector<std::uint32_t> plain = background, kernel = background;
      PlainWeighted::Block(plain.data(), block);
      WeightedKernel::Block(kernel.data(), block);
      ASSERT_EQ(kernel, plain) << "alpha " << alpha;
      for (int k = 0; k < 4; ++k) {
        const std::uint32_t p = block.Source[k];
        const std::uint32_t want = p & DrawnPixel ? BlendPixel(p, background[k], alpha) : background[k];
        ASSERT_EQ(plain[k], want) << "alpha " << alpha << ", pixel " << std::hex << p << " on "
                                  << background[k];
      }
    }
  }
}

#ifdef __SSE2__
// The web's blend divides with shifts, the desktop's with a multiply-high: both
// must give the scalar result for every sum a blend can give.
TEST(DivideBy255Test, BothWaysGiveTheScalarResultForEveryBlendSum) {
  constexpr int LargestSum = 255 * 255 + 128;
  for (int first = 0; first <= LargestSum; first += 8) {
    alignas(16) std::uint16_t lanes[8], shifts[8], multiplyHigh[8];
    for (int i = 0; i < 8; ++i) lanes[i] = static_cast<std::uint16_t>(std::min(first + i, LargestSum));
    const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    _mm_store_si128(reinterpret_cast<__m128i*>(shifts), DivideBy255Shifts(t));
    _mm_store_si128(reinterpret_cast<__m128i*>(multiplyHigh), DivideBy255MultiplyHigh(t));
    for (int i = 0; i < 8; ++i) {
      const int want = (lanes[i] + lanes[i] / 256) / 256;
      ASSERT_EQ(shifts[i], want) << "t " << lanes[i];
      ASSERT_EQ(multiplyHigh[i], want) << "t " << lanes[i];
    }
  }
}
#endif

}  // namespace
}  // namespace tyrdysh
