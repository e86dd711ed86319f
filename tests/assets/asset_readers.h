// Minimal readers for the embedded files, independent of the generator's writers,
// so a fault in either shows up as a difference.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "embedded.h"

namespace assettest {

// Decodes bitmap and wave bytes into plain structs that tests can compare field by field. U16 and
// U32 build little-endian numbers byte by byte, so the host's byte order does not matter; they
// check no bounds, and the caller must know that the bytes exist. ReadBitmap and ReadWave rest on
// them and return nothing when the sizes in the file do not add up.
inline std::uint32_t U16(std::span<const unsigned char> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
inline std::uint32_t U32(std::span<const unsigned char> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

inline std::span<const unsigned char> Bytes(const tyrdysh::EmbeddedFile& f) { return {f.Data, f.Size}; }

// Binary mode keeps Windows from translating line ends. A file that cannot be opened gives an
// empty vector, not an error.
inline std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Pixel {
  // Opaque by default, since 8- and 24-bit pixels are filled with three values only.
  int R = 0, G = 0, B = 0, A = 255;
  bool SameColour(std::uint32_t rgb) const {
    return R == static_cast<int>(rgb >> 16 & 0xFF) && G == static_cast<int>(rgb >> 8 & 0xFF) &&
           B == static_cast<int>(rgb & 0xFF);
  }
  int Brightest() const { return std::max({R, G, B}); }
};

struct Bitmap {
  std::uint32_t HeaderSize = 0;
  int Width = 0;
  int Height = 0;
  int Bits = 0;
  std::uint32_t Compression = 0;
  std::uint32_t ColoursUsed = 0;
  std::uint32_t AlphaMask = 0;
  std::vector<Pixel> Pixels;  // top row first
  const Pixel& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Uncompressed 8-, 24- and 32-bit bitmaps; nothing else is expected.
inline std::optional<Bitmap> ReadBitmap(std::span<const unsigned char> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || U32(b, 2) != b.size()) return std::nullopt;
  Bitmap bmp;
  const std::uint32_t offset = U32(b, 10);
  bmp.HeaderSize = U32(b, 14);
  bmp.Width = static_cast<int>(U32(b, 18));
  bmp.Height = static_cast<int>(U32(b, 22));
  bmp.Bits = static_cast<int>(U16(b, 28));
  bmp.Compression = U32(b, 30);
  bmp.ColoursUsed = U32(b, 46);
  // The alpha mask sits 52 bytes into the info header, so a shorter header leaves it 0.
  if (bmp.HeaderSize >= 56) bmp.AlphaMask = U32(b, 14 + 52);
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes.
  const std::size_t stride = (static_cast<std::size_t>(bmp.Width) * bmp.Bits + 31) / 32 * 4;
  // The pixels must end exactly at the end of the file. A negative height, which marks top-down
  // rows, is refused.
  if (bmp.Width <= 0 || bmp.Height <= 0 || offset + stride * bmp.Height != b.size()) return std::nullopt;
  const std::size_t palette = 14 + bmp.HeaderSize;
  for (int y = 0; y < bmp.Height; ++y) {
    const std::size_t row = offset + stride * static_cast<std::size_t>(bmp.Height - 1 - y);
    for (int x = 0; x < bmp.Width; ++x) {
      Pixel p;
      if (bmp.Bits == 8) {
        const std::size_t entry = palette + 4 * std::size_t{b[row + x]};
        p = {b[entry + 2], b[entry + 1], b[entry]};
      } else if (bmp.Bits == 24) {
        p = {b[row + 3 * x + 2], b[row + 3 * x + 1], b[row + 3 * x]};
      } else if (bmp.Bits == 32) {
        p = {b[row + 4 * x + 2], b[row + 4 * x + 1], b[row + 4 * x], b[row + 4 * x + 3]};
      } else {
        return std::nullopt;
      }
      bmp.Pixels.push_back(p);
    }
  }
  return bmp;
}

struct Wave {
  int Format = 0;
  int Channels = 0;
  int SampleRate = 0;
  int BlockAlign = 0;
  int Bits = 0;
  std::vector<double> Samples;  // -1..1
};

inline std::optional<Wave> ReadWave(std::span<const unsigned char> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0 ||
      U32(b, 4) + 8 != b.size())
    return std::nullopt;
  Wave w;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = U32(b, at + 4);
    if (at + 8 + size > b.size()) return std::nullopt;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      w.Format = static_cast<int>(U16(b, at + 8));
      w.Channels = static_cast<int>(U16(b, at + 10));
      w.SampleRate = static_cast<int>(U32(b, at + 12));
      w.BlockAlign = static_cast<int>(U16(b, at + 20));
      w.Bits = static_cast<int>(U16(b, at + 22));
      haveFormat = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat) {
      if (w.BlockAlign <= 0) return std::nullopt;
      // Takes one sample from each block, so only the first channel would be read of several; an
      // incomplete last block is dropped.
      for (std::size_t i = at + 8; i + w.BlockAlign <= at + 8 + size; i += w.BlockAlign) {
        // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit ones
        // are signed.
        if (w.Bits == 8) w.Samples.push_back((b[i] - 128) / 128.0);
        else w.Samples.push_back(static_cast<std::int16_t>(U16(b, i)) / 32768.0);
      }
      haveData = true;
    }
    // Chunks start at even offsets: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return haveFormat && haveData ? std::optional(w) : std::nullopt;
}

}  // namespace assettest
