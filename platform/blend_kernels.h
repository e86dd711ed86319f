// The blended blits' inner loops, plain and in SSE2 (which Emscripten turns into
// WebAssembly SIMD). Both give BlendPixel's result to the bit; the blits use
// BlendKernel and text CoverageKernel, the fastest ones the target has, and the
// tests compare each with its plain one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "surface.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tyrdysh {

// All ones for a drawn pixel, zero for a keyed one.
inline std::uint32_t DrawnMask(std::uint32_t p) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(p) >> 31);
}

// What a blend does with the picture's pixels: along a run of drawn pixels lying
// `step` apart in the source, or on sampled pixels, keyed ones masked out, four
// or one at a time. With `spare`, the three target pixels after a run may be
// read and written back unchanged.
struct PlainBlend {
  int Alpha;
  void Run(std::uint32_t* dst, const std::uint32_t* src, std::ptrdiff_t step, int count,
           bool /*spare*/ = false) const {
    for (int i = 0; i < count; ++i, src += step) dst[i] = BlendPixel(*src, dst[i], Alpha);
  }
  void Four(std::uint32_t* dst, const std::uint32_t (&pixels)[4]) const {
    for (int i = 0; i < 4; ++i) Masked(dst[i], pixels[i]);
  }
  void Masked(std::uint32_t& dst, std::uint32_t p) const {
    const std::uint32_t drawn = DrawnMask(p);
    dst = (BlendPixel(p, dst, Alpha) & drawn) | (dst & ~drawn);
  }
};

// Text on the picture: each pixel blended by its own coverage, its alpha byte.
// None leaves the target pixel as it is; any other blends, full coverage to the
// glyph's colour (with the alpha byte 0, as every blend leaves it).
struct PlainCoverage {
  static void Run(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t coverage = src[i] >> 24;
      if (coverage != 0) dst[i] = BlendPixel(src[i], dst[i], static_cast<int>(coverage));
    }
  }
};

// A weighted picture's block on four target pixels: each channel becomes
// (share + background * weight) / 255, rounded as BlendPixel rounds.
struct PlainWeighted {
  static void Block(std::uint32_t* dst, const WeightedBlock& block) {
    for (int k = 0; k < 4; ++k) {
      std::uint32_t blended = 0;
      for (int c = 0; c < 4; ++c) {
        const std::uint32_t background = (dst[k] >> (8 * c)) & 0xFFu;
        const std::uint32_t t = block.Share[4 * k + c] + background * block.Weight[4 * k + c];
        blended |= ((t + (t >> 8)) >> 8) << (8 * c);
      }
      dst[k] = blended;
    }
  }
};

#ifdef __SSE2__
// (t + t / 256) / 256 in every 16-bit lane, two ways that agree for every t a
// blend gives (at most 255 * 255 + 128; the shifts' sum overflows past 65280):
// with shifts, and as t * 257 / 65536 with one multiply-high.
inline __m128i DivideBy255Shifts(__m128i t) {
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i DivideBy255MultiplyHigh(__m128i t) {
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// WebAssembly SIMD has no 16-bit multiply-high (Emscripten widens, multiplies
// and shuffles): there the shifts are cheaper.
inline __m128i DivideBy255(__m128i t) {
#ifdef __wasm_simd128__
  return DivideBy255Shifts(t);
#else
  return DivideBy255MultiplyHigh(t);
#endif
}

// Two pixels, a channel in each 16-bit lane, each lane weighted by its own
// alpha and rest: the sum of both products stays below 65536, so the rounding
// is BlendPixel's to the bit.
inline __m128i BlendLanes(__m128i picture, __m128i background, __m128i alpha, __m128i rest) {
  return DivideBy255(_mm_add_epi16(
      _mm_add_epi16(_mm_mullo_epi16(picture, alpha), _mm_mullo_epi16(background, rest)),
      _mm_set1_epi16(0x80)));
}

// Four pixels at once.
struct Sse2Blend : PlainBlend {
  // The weights are spread over their lanes once a draw, not once a run.
  explicit Sse2Blend(int alpha) : PlainBlend{alpha}, alpha_(Lane(alpha)), rest_(Lane(255 - alpha)) {}

  [[gnu::always_inline]] void Run(std::uint32_t* dst, const std::uint32_t* src,
                                  std::ptrdiff_t step, int count, bool spare = false) const {
    const __m128i alpha = alpha_, rest = rest_;
    int i = 0;
    for (; i + 4 <= count; i += 4, src += 4 * step) {
      const __m128i picture = step == 1 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src))
                                        : _mm_setr_epi32(int(src[0]), int(src[step]),
                                                         int(src[2 * step]), int(src[3 * step]));
      auto* out = reinterpret_cast<__m128i*>(dst + i);
      _mm_storeu_si128(out, Blend(picture, _mm_loadu_si128(out), alpha, rest));
    }
    const int left = count - i;
    if (left == 0) return;
    if (!spare) return PlainBlend::Run(dst + i, src, step, left);
    // The last one to three pixels as a block of four, without a branch per pixel.
    const auto at = [&](int k) { return int(src[std::min(k, left - 1) * step]); };
    const __m128i lanes = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(left));
    BlendWhere(dst + i, _mm_setr_epi32(at(0), at(1), at(2), 0), lanes);
  }
  void Four(std::uint32_t* dst, const std::uint32_t (&pixels)[4]) const {
    const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    BlendWhere(dst, picture, _mm_srai_epi32(picture, 31));
  }
  // One pixel in the vector unit too: half the instructions of BlendPixel.
  void Masked(std::uint32_t& dst, std::uint32_t p) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i blended = BlendLanes(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero),
                                       _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst)), zero),
                                       alpha_, rest_);
    const std::uint32_t drawn = DrawnMask(p);
    dst = (std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(blended, zero))) & drawn) |
          (dst & ~drawn);
  }

 private:
  // The four target pixels at dst, blended where `where` is all ones.
  void BlendWhere(std::uint32_t* dst, __m128i picture, __m128i where) const {
    auto* out = reinterpret_cast<__m128i*>(dst);
    const __m128i before = _mm_loadu_si128(out);
    const __m128i blended = Blend(picture, before, alpha_, rest_);
    _mm_storeu_si128(out,
                     _mm_or_si128(_mm_and_si128(where, blended), _mm_andnot_si128(where, before)));
  }
  // A weight for the colour channels; the alpha channels get none, so that
  // they come out 0.
  static __m128i Lane(int v) {
    const auto w = static_cast<short>(v);
    return _mm_setr_epi16(w, w, w, 0, w, w, w, 0);
  }
  __m128i alpha_, rest_;
  static __m128i Blend(__m128i picture, __m128i background, __m128i alpha, __m128i rest) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(picture, zero),
                                   _mm_unpacklo_epi8(background, zero), alpha, rest);
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(picture, zero),
                                    _mm_unpackhi_epi8(background, zero), alpha, rest);
    return _mm_packus_epi16(low, high);
  }
};
using BlendKernel = Sse2Blend;

// Four pixels at once; a block without coverage (most of a line of text's box)
// costs one test.
struct Sse2Coverage {
  static void Run(std::uint32_t* dst, const std::uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i covered = _mm_cmpgt_epi32(_mm_srli_epi32(picture, 24), zero);
      if (_mm_movemask_epi8(covered) == 0) continue;
      auto* out = reinterpret_cast<__m128i*>(dst + i);
      const __m128i before = _mm_loadu_si128(out);
      const __m128i blended = _mm_packus_epi16(
          ByCoverage(_mm_unpacklo_epi8(picture, zero), _mm_unpacklo_epi8(before, zero)),
          ByCoverage(_mm_unpackhi_epi8(picture, zero), _mm_unpackhi_epi8(before, zero)));
      _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(covered, blended),
                                         _mm_andnot_si128(covered, before)));
    }
    PlainCoverage::Run(dst + i, src + i, count - i);
  }

 private:
  // Two pixels: each one's alpha lane spread over its colour lanes as their
  // weight, and no weight for the alpha lanes, so that they come out 0.
  static __m128i ByCoverage(__m128i picture, __m128i background) {
    const __m128i colours = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alpha = _mm_and_si128(
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(picture, 0xFF), 0xFF), colours);
    const __m128i rest = _mm_and_si128(_mm_sub_epi16(_mm_set1_epi16(255), alpha), colours);
    return BlendLanes(picture, background, alpha, rest);
  }
};
using CoverageKernel = Sse2Coverage;

// Four pixels at once: with the picture's share worked out beforehand, one
// multiply a lane in place of a blend's two, and no mask for keyed pixels.
struct Sse2Weighted {
  static void Block(std::uint32_t* dst, const WeightedBlock& block) {
    const auto lanes = [](const std::uint16_t* v) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
    };
    const __m128i zero = _mm_setzero_si128();
    auto* out = reinterpret_cast<__m128i*>(dst);
    const __m128i before = _mm_loadu_si128(out);
    const __m128i low = DivideBy255(_mm_add_epi16(
        lanes(block.Share), _mm_mullo_epi16(_mm_unpacklo_epi8(before, zero), lanes(block.Weight))));
    const __m128i high = DivideBy255(
        _mm_add_epi16(lanes(block.Share + 8),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(before, zero), lanes(block.Weight + 8))));
    _mm_storeu_si128(out, _mm_packus_epi16(low, high));
  }
};
using WeightedKernel = Sse2Weighted;
#else
using BlendKernel = PlainBlend;
using CoverageKernel = PlainCoverage;
using WeightedKernel = PlainWeighted;
#endif

}  // namespace tyrdysh
