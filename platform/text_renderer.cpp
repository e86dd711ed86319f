/*
 * Turns canvas text into pixels in two steps: Render finds or makes a cached image of the string,
 * and Write clips it onto the target. The cache key holds the text, the face and size, and the
 * 24-bit colour, so a new position or brush reuses the image. Fonts open on first use and stay
 * open until the renderer is destroyed. If SDL2_ttf does not start or a font is empty, Write
 * leaves the target untouched.
 */
#include "text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "blend_kernels.h"

namespace tyrdysh {

namespace {

constexpr int SystemPixelSize = 11;
constexpr int LargestPixelSize = 200;
constexpr std::uint32_t BrushWhite = 0xFFFFFFu;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Points at 96 dpi, rounded as the classic toolkit does; a negative size is
// already in pixels.
int PixelsForSize(int size) {
  // Adding 36, half of 72, rounds to nearest: size 10 gives 996 / 72 = 13, size -13 gives 13, and
  // size 0 is raised to 1 by the clamp.
  const int pixels = size > 0 ? (size * 96 + 36) / 72 : -size;
  return std::clamp(pixels, 1, LargestPixelSize);
}

void BlitText(Surface& target, const Surface& image, int x, int y) {
  // With x = -3 the blit starts at target column 0 and image column 3, since left - x skips what
  // was cut off.
  const int left = std::max(0, x), right = std::min(target.Width, x + image.Width);
  const int top = std::max(0, y), bottom = std::min(target.Height, y + image.Height);
  if (left >= right) return;
  for (int row = top; row < bottom; ++row)
    CoverageKernel::Run(&target.At(left, row), &image.At(left - x, row - y), right - left);
}

}  // namespace

FontChoice ChooseFont(const TextCanvas& canvas) {
  if (SameName(canvas.FontName, "System")) return {true, SystemPixelSize};
  return {canvas.FontBold, PixelsForSize(canvas.FontSize)};
}

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
  const auto& [text, font, colour] = k;
  std::size_t h = std::hash<std::string>{}(text);
  // The bold flag takes the low bit below the pixel size: bold at 11 packs to 23, regular to 22.
  h ^= (static_cast<std::size_t>(font.PixelSize) << 1 | font.Bold) * 0x9E3779B97F4A7C15ull;
  return h ^ (static_cast<std::size_t>(colour) * 0xC2B2AE3D27D4EB4Full);
}

TextRenderer::TextRenderer(std::span<const unsigned char> regular,
                           std::span<const unsigned char> bold)
    : regular_{regular.data(), regular.size()}, bold_{bold.data(), bold.size()} {
  initialised_ = TTF_Init() == 0;  // counted: every renderer quits its own
  ready_ = initialised_ && !regular.empty() && !bold.empty();
}

TextRenderer::~TextRenderer() {
  cache_.clear();
  // Fonts must be closed before TTF_Quit; entries that failed to open are null and skipped.
  for (auto& [choice, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (initialised_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(FontChoice choice) {
  auto [it, fresh] = fonts_.try_emplace(choice, nullptr);
  // A failed open stays in the map as null, so it is not tried again for each string. The 1 makes
  // SDL2_ttf free the stream, but not the font bytes it reads from.
  if (fresh) {
    const FaceData& face = choice.Bold ? bold_ : regular_;
    it->second = TTF_OpenFontRW(SDL_RWFromConstMem(face.Data, static_cast<int>(face.Size)), 1,
                                choice.PixelSize);
  }
  return it->second;
}

const Surface* TextRenderer::Render(const TextCanvas& canvas, std::string_view text) {
  if (!ready_ || text.empty()) return nullptr;
  const FontChoice choice = ChooseFont(canvas);
  // The top byte of the colour is masked off, so colours differing only there share one image.
  Key key{std::string(text), choice, canvas.FontColor & 0xFFFFFFu};
  if (auto hit = cache_.find(key); hit != cache_.end()) return &hit->second;

  TTF_Font* font = Font(choice);
  if (!font) return nullptr;
  const SDL_Color colour{static_cast<Uint8>(canvas.FontColor >> 16),
                         static_cast<Uint8>(canvas.FontColor >> 8),
                         static_cast<Uint8>(canvas.FontColor), 255};
  // The key's own string is passed because a string_view need not end in a null character.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), colour);
  if (!rendered) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return nullptr;

  Surface entry(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are copied one by one because pitch, in bytes, may exceed the width times four.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, &entry.At(0, y));
  }
  SDL_FreeSurface(argb);
  // Changing strings (the score, the frame rate) would grow the cache without end.
  if (cache_.size() >= CacheLimit) cache_.clear();
  // The pointer survives later insertions but not the clearing above, so callers should use it
  // before the next Render.
  return &cache_.emplace(std::move(key), std::move(entry)).first->second;
}

void TextRenderer::Write(Surface& target, const TextCanvas& canvas, int x, int y,
                         std::string_view text) {
  const Surface* rendered = Render(canvas, text);
  if (!rendered) return;
  const Surface& image = *rendered;
  // The box has the size of the rendered image and goes down first, or it would cover the text.
  if (canvas.Brush == BrushStyle::Solid) {
    for (int row = std::max(0, y); row < std::min(target.Height, y + image.Height); ++row)
      for (int col = std::max(0, x); col < std::min(target.Width, x + image.Width); ++col)
        target.At(col, row) = BrushWhite;
  }
  BlitText(target, image, x, y);
}

}  // namespace tyrdysh
