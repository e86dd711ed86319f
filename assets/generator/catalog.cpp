/*
 * Draws the game's pictures, sounds and icons and packs each as a named, encoded file with a
 * preview for the contact sheet. GameFiles walks the index tables in order, so a file's place in
 * the result follows its table index; Picture and Icon throw when a drawing's size differs from
 * its row, before anything is encoded. DesktopIcons and WindowsIcon have no table rows to check
 * against and render the main icon smoothly at each listed size instead.
 */
#include "catalog.h"

#include <array>
#include <stdexcept>

#include "art.h"
#include "asset_tables.h"
#include "palette.h"

namespace assetgen {
namespace {

// File names start with list and index, so a sorted listing is index order.
constexpr auto kImageNames = std::to_array<const char*>(
    {"image0_star_far", "image1_star_near", "image2_title_lettering", "image3_title_numeral"});
constexpr auto kSpriteNames = std::to_array<const char*>(
    {"sprite00_old_ship", "sprite01_blaster_ship", "sprite02_four_barrel_ship", "sprite03_enemy_arrowhead",
     "sprite04_enemy_disc", "sprite05_enemy_shuttle", "sprite06_enemy_bubbles", "sprite07_enemy_capsule",
     "sprite08_explosion0", "sprite09_explosion1", "sprite10_explosion2", "sprite11_explosion3",
     "sprite12_explosion4", "sprite13_explosion5", "sprite14_explosion6", "sprite15_projectile"});
constexpr auto kWaveNames =
    std::to_array<const char*>({"wave0_ray", "wave1_blaster", "wave2_four_barrel", "wave3_explosion"});
constexpr auto kToolIconNames =
    std::to_array<const char*>({"tool0_new_game", "tool1_settings", "tool2_credits", "tool3_full_screen"});
constexpr auto kWindowIconNames = std::to_array<const char*>({"window0_main", "window1_settings"});

// GameFiles indexes the name arrays with the tables' indices, so a table row added without a name
// has to stop the build here instead of reading past an array.
static_assert(kImageNames.size() == tyrdysh::ImageListTable.size());
static_assert(kSpriteNames.size() == tyrdysh::SpriteListTable.size());
static_assert(kWaveNames.size() == tyrdysh::WaveListTable.size());
static_assert(kToolIconNames.size() == tyrdysh::ToolIconTable.size());
static_assert(kWindowIconNames.size() == tyrdysh::WindowIconTable.size());

// Lime, 0x00FF00, becomes {0, 255, 0}: each cast keeps the low byte of its shift.
Rgb KeyRgb(tyrdysh::ColourKey key) {
  const std::uint32_t v = tyrdysh::KeyColourRgb(key);
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Clears only exact matches of the key colour. With ColourKey::None even black pixels stay opaque.
RgbaImage Preview(const RgbImage& image, tyrdysh::ColourKey key) {
  RgbaImage out(image.Width, image.Height);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
    const Rgb p = image.Pixels[i];
    const bool clear = key != tyrdysh::ColourKey::None && p == KeyRgb(key);
    out.Pixels[i] = {p.R, p.G, p.B, static_cast<std::uint8_t>(clear ? 0 : 255)};
  }
  return out;
}

AssetFile Picture(const std::string& name, const RgbImage& image, const tyrdysh::PictureInfo& row) {
  if (image.Width != row.Width || image.Height != row.Height) throw std::logic_error(name + ": wrong size");
  if (row.BitsPerPixel == 24) return {name + ".bmp", EncodeBmp24(image), Preview(image, row.Key)};
  // The preview below is rebuilt from the indexed picture, so it shows the colours that were
  // written and not the drawing before its reduction to a palette.
  const IndexedImage indexed = ToIndexed(image, KeyRgb(row.Key));
  return {name + ".bmp", EncodeBmp8(indexed), Preview(ToTrueColour(indexed), row.Key)};
}

AssetFile Icon(const std::string& name, const RgbaImage& image, const tyrdysh::IconInfo& row) {
  if (image.Width != row.Width || image.Height != row.Height) throw std::logic_error(name + ": wrong size");
  // A limit of 0 skips the reduction. The preview is the limited image too, so the 16-colour
  // settings icon is judged as it is stored.
  const RgbaImage limited = row.MaxColours > 0 ? LimitColours(image, row.MaxColours) : image;
  return {name + ".bmp", EncodeBmp32(limited), limited};
}

}  // namespace

std::vector<AssetFile> GameFiles() {
  using namespace tyrdysh;
  std::vector<AssetFile> files;
  // Needs one drawing per ImageListTable row, in row order, because the loop below is bounded by
  // the table.
  const RgbImage images[] = {StarDot(0), StarDot(1), TitleLettering(), TitleNumeral()};
  for (std::size_t i = 0; i < ImageListTable.size(); ++i)
    files.push_back(Picture(kImageNames[i], images[i], ImageListTable[i]));
  for (std::size_t i = 0; i < SpriteListTable.size(); ++i)
    files.push_back(Picture(kSpriteNames[i], Sprite(static_cast<int>(i)), SpriteListTable[i]));
  for (std::size_t i = 0; i < WaveListTable.size(); ++i) {
    const SoundInfo& row = WaveListTable[i];
    const auto samples = Sound(static_cast<int>(i), row.SampleRate, row.SampleCount);
    files.push_back({std::string(kWaveNames[i]) + ".wav", EncodeWav(samples, row.SampleRate, row.BitsPerSample), {}});
  }
  for (std::size_t i = 0; i < ToolIconTable.size(); ++i)
    files.push_back(Icon(kToolIconNames[i], ToolIcon(static_cast<int>(i)), ToolIconTable[i]));
  // The row supplies the size here, and false selects the masked form with alpha 0 or 255 that the
  // table demands.
  files.push_back(Icon(kWindowIconNames[0], MainIcon(WindowIconTable[0].Width, false), WindowIconTable[0]));
  files.push_back(Icon(kWindowIconNames[1], SettingsIcon(), WindowIconTable[1]));
  return files;
}

std::vector<AssetFile> DesktopIcons() {
  std::vector<AssetFile> files;
  for (int size : tyrdysh::DesktopIconSizes) {
    const RgbaImage icon = MainIcon(size, true);
    const std::string n = std::to_string(size);
    // The name carries directories, such as 48x48/apps/tyrdysh2.png, which WriteBytes creates when
    // missing.
    files.push_back({n + "x" + n + "/apps/tyrdysh2.png", EncodePng(icon), icon});
  }
  return files;
}

AssetFile WindowsIcon() {
  std::vector<RgbaImage> images;
  for (int size : tyrdysh::WindowsIconSizes) images.push_back(MainIcon(size, true));
  // The size list ends with 256, so the last image, the largest, serves as the preview.
  return {"tyrdysh2.ico", EncodeIco(images), images.back()};
}

}  // namespace assetgen
