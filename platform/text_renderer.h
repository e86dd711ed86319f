// Text of the canvas on the back surface, rendered with SDL2_ttf from the
// embedded Liberation Sans. Rendered strings are cached, so HUD lines that do
// not change are not rasterised again every frame.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform.h"
#include "surface.h"

typedef struct _TTF_Font TTF_Font;

namespace tyrdysh {

// Which face and pixel size a canvas font maps to.
struct FontChoice {
  bool Bold = false;
  int PixelSize = 0;  // em height in pixels
  auto operator<=>(const FontChoice&) const = default;
};

// "Arial" and every other name: Liberation Sans at the point size (96 dpi), bold
// with FontBold. "System": the compact bold face at 11 pixels, whose lines stand
// clear of each other at the HUD's 13-pixel spacing.
FontChoice ChooseFont(const TextCanvas& canvas);

class TextRenderer {
 public:
  // The font files must outlive the renderer (SDL2_ttf reads them until closed).
  TextRenderer(std::span<const unsigned char> regular, std::span<const unsigned char> bold);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return ready_; }

  // Writes UTF-8 text with the top-left of its first character cell at (x, y), in
  // the canvas font and colour, on a white box when the brush is Solid; clipped.
  void Write(Surface& target, const TextCanvas& canvas, int x, int y, std::string_view text);

  // The rendered image of a string, from the cache when it is there: the colour in
  // the low 24 bits, coverage in the alpha byte. Null for text with nothing to draw.
  const Surface* Render(const TextCanvas& canvas, std::string_view text);

  std::size_t CachedStrings() const { return cache_.size(); }
  static constexpr std::size_t CacheLimit = 512;

 private:
  TTF_Font* Font(FontChoice choice);

  struct FaceData {
    const unsigned char* Data;
    std::size_t Size;
  };
  FaceData regular_, bold_;
  bool initialised_ = false;
  bool ready_ = false;
  std::map<FontChoice, TTF_Font*> fonts_;
  using Key = std::tuple<std::string, FontChoice, std::uint32_t>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, Surface, KeyHash> cache_;
};

}  // namespace tyrdysh
