/*
 * Lays out the previews of the generated files on one fixed canvas so that the art can be compared
 * by eye. ContactSheet picks files by name prefix, then works downwards: a running y marks the top
 * of each band, and within a band x is computed or advanced per picture. Drawing goes through
 * Sheet, which clips at the canvas edge, so order matters: a background has to be filled before
 * the picture that is put on it.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "noise.h"

namespace assetgen {
namespace {

constexpr Rgba kBackground{34, 36, 46, 255};
constexpr Rgba kLabel{200, 200, 210, 255};

// 3 x 5 glyphs, one row of bits per line, for the labels only.
const std::map<char, std::array<int, 5>> kGlyphs{
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'I', {7, 2, 2, 2, 7}}, {'S', {7, 4, 7, 1, 7}},
    {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 5, 7, 5}}, {'D', {6, 5, 5, 5, 6}}, {'X', {5, 5, 2, 5, 5}}};

// A canvas whose drawing methods drop whatever falls outside it, so callers may pass positions
// that reach over an edge.
class Sheet {
 public:
  Sheet(int width, int height) : image_(width, height, kBackground) {}

  // Overwrites without blending, whatever the alpha of c. The loop bounds are clipped first, so At
  // is reached only with valid positions.
  void Fill(int x0, int y0, int w, int h, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(image_.Height, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(image_.Width, x0 + w); ++x) image_.At(x, y) = c;
  }

  // Each glyph bit becomes a 2 x 2 dot, making a letter 6 wide and 10 high; the step of 8 leaves a
  // gap of 2. Bit 2 is the left column, so the row value 6 lights the left and middle dots. A
  // character without a glyph makes at() throw, so a new label letter needs an entry in kGlyphs.
  void Text(int x, int y, const std::string& text) {
    for (char ch : text) {
      const auto& rows = kGlyphs.at(ch);
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (rows[r] >> (2 - c) & 1) Fill(x + c * 2, y + r * 2, 2, 2, kLabel);
      x += 8;
    }
  }

  // Clear pixels show whatever lies below.
  void Put(const RgbaImage& picture, int x0, int y0, int zoom) {
    for (int y = 0; y < picture.Height * zoom; ++y)
      for (int x = 0; x < picture.Width * zoom; ++x) {
        // Dividing by zoom repeats each source pixel: at zoom 4, target columns 0 to 3 all read
        // source column 0, which keeps pixel edges hard.
        const Rgba p = picture.At(x / zoom, y / zoom);
        const int tx = x0 + x, ty = y0 + y;
        if (tx < 0 || ty < 0 || tx >= image_.Width || ty >= image_.Height || p.A == 0) continue;
        Rgba& dst = image_.At(tx, ty);
        // Mixes by alpha in integers: 200 over 100 at alpha 128 gives (25600 + 12700) / 255 = 150.
        // The canvas itself stays opaque.
        const auto blend = [&](std::uint8_t a, std::uint8_t b) {
          return static_cast<std::uint8_t>((a * p.A + b * (255 - p.A)) / 255);
        };
        dst = {blend(p.R, dst.R), blend(p.G, dst.G), blend(p.B, dst.B), 255};
      }
  }

  // A star field like the game's, to judge pictures against their real background.
  void Space(int x0, int y0, int w, int h) {
    Fill(x0, y0, w, h, {0, 0, 0, 255});
    Dice dice(3);
    // One star per 300 pixels: 245 on the 320 x 230 title field, but only 3 behind a 30 x 30
    // sprite.
    for (int i = 0; i < w * h / 300; ++i) {
      const int x = x0 + static_cast<int>(dice.Next() * w), y = y0 + static_cast<int>(dice.Next() * h);
      const bool near = dice.Next() < 0.3;
      Fill(x, y, near ? 2 : 1, near ? 2 : 1, near ? Rgba{99, 101, 170, 255} : Rgba{71, 72, 121, 255});
    }
  }

  const RgbaImage& Image() const { return image_; }

 private:
  RgbaImage image_;
};

}  // namespace

RgbaImage ContactSheet(const std::vector<AssetFile>& game, const std::vector<AssetFile>& desktop) {
  // Keeps the order of game, so found[i] is the file with list index i as long as game comes in
  // GameFiles order. The pointers refer into game and are not owned.
  const auto picture = [&](const std::string& prefix) {
    std::vector<const AssetFile*> found;
    for (const AssetFile& f : game)
      if (f.Name.rfind(prefix, 0) == 0) found.push_back(&f);
    return found;
  };
  // The bands add up to y = 820 for the desktop icons, whose grey square ends at 820 + 14 + 260 =
  // 1094. A taller band above needs a taller canvas, or the bottom is cut off.
  Sheet sheet(1120, 1100);
  int y = 10;

  // Star dots enlarged, the title pictures alone and as they come to rest on the title screen.
  const auto images = picture("image");
  for (int i = 0; i < 2; ++i) {
    sheet.Text(10 + i * 40, y, "I" + std::to_string(i));
    sheet.Put(images[i]->Preview, 10 + i * 40, y + 14, 8);
  }
  sheet.Text(100, y, "I2");
  sheet.Put(images[2]->Preview, 100, y + 14, 1);
  sheet.Text(310, y, "I3");
  sheet.Put(images[3]->Preview, 310, y + 14, 1);
  sheet.Space(400, y, 320, 230);
  sheet.Put(images[2]->Preview, 410, y + 20, 1);
  sheet.Put(images[3]->Preview, 550, y + 20, 1);
  sheet.Space(730, y, 380, 230);
  sheet.Put(images[2]->Preview, 740, y + 10, 1);
  sheet.Put(images[3]->Preview, 880, y + 10, 1);
  sheet.Put(images[2]->Preview, 740, y + 120, 1);
  y += 240;

  // Sprites: at 1:1 on the sheet, on stars and on a light ground, then at 4x.
  const auto sprites = picture("sprite");
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const int x = 10 + static_cast<int>(i) * 68;
    sheet.Text(x, y, "S" + std::to_string(i));
    sheet.Put(sprites[i]->Preview, x, y + 14, 1);
    sheet.Space(x, y + 50, 30, 30);
    sheet.Put(sprites[i]->Preview, x, y + 50, 1);
    sheet.Fill(x + 34, y + 50, 30, 30, {150, 150, 160, 255});
    sheet.Put(sprites[i]->Preview, x + 34, y + 50, 1);
  }
  y += 90;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // Eight to a row: sprite 9 lands in column 1 of the second row, at x = 148. A 4x sprite is 120
    // wide, so the step of 138 leaves 18 between neighbours.
    const int x = 10 + static_cast<int>(i % 8) * 138, row = y + static_cast<int>(i / 8) * 140;
    sheet.Text(x, row, "S" + std::to_string(i));
    sheet.Put(sprites[i]->Preview, x, row + 14, 4);
  }
  y += 290;

  // Icons at 1:1 and 4x, on the sheet and on a toolbar grey.
  const auto tools = picture("tool");
  const auto windows = picture("window");
  std::vector<std::pair<std::string, const AssetFile*>> icons;
  for (std::size_t i = 0; i < tools.size(); ++i) icons.push_back({"T" + std::to_string(i), tools[i]});
  for (std::size_t i = 0; i < windows.size(); ++i) icons.push_back({"W" + std::to_string(i), windows[i]});
  int x = 10;
  for (const auto& [label, icon] : icons) {
    const int w = icon->Preview.Width;
    sheet.Text(x, y, label);
    sheet.Put(icon->Preview, x, y + 14, 1);
    sheet.Fill(x + w + 6, y + 14, w + 4, w + 4, {212, 208, 200, 255});
    sheet.Put(icon->Preview, x + w + 8, y + 16, 1);
    sheet.Put(icon->Preview, x, y + 52, 4);
    // Advances past the wider of the 4x copy and the 1:1 pair: a 16-pixel icon takes max(64, 46) +
    // 16 = 80.
    x += std::max(w * 4, 2 * w + 14) + 16;
  }
  y += 190;

  // Desktop renderings of the main icon.
  x = 10;
  for (const AssetFile& icon : desktop) {
    sheet.Text(x, y, "D" + std::to_string(icon.Preview.Width));
    sheet.Put(icon.Preview, x, y + 14, 1);
    x += icon.Preview.Width + 20;
  }
  sheet.Fill(x, y + 14, 260, 260, {212, 208, 200, 255});
  // Shows the last desktop icon on grey to reveal its soft edges; 256 pixels leave a border of 2
  // in the square. desktop must hold at least one icon.
  sheet.Put(desktop.back().Preview, x + 2, y + 16, 1);
  return sheet.Image();
}

}  // namespace assetgen
