/*
 * Turns pixel buffers and sample lists into complete BMP, ICO, PNG and WAV files in memory, and
 * writes such a buffer to disk. The encoders append to a growing byte vector through small Put
 * helpers, so fields must be emitted in file order, and sizes or offsets that stand ahead of their
 * data are computed beforehand. The bitmap encoders and the icon encoder share the info header and
 * the bottom-up row writer. PNG has its own path: filtered rows, a zlib stream of stored blocks,
 * then chunks with checksums.
 */
#include "file_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace assetgen {
namespace {

// Little-endian, one byte at a time, so the output does not depend on the host's byte order. Bits
// above the low 16 are dropped.
void PutU16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// PNG fields and the zlib checksum are stored high byte first, unlike the BMP, ICO and WAV fields.
void PutU32BigEndian(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV5HeaderSize = 124;

// Rounds a row up to whole 32-bit words, as bitmaps require. One 24-bit pixel gives (24 + 31) / 32
// * 4 = 4 bytes; 30 pixels of 8 bits give 271 / 32 * 4 = 32.
int RowStride(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// pixelOffset has to count this header, the info header and any palette; adding the pixel bytes
// then gives the whole file's size.
void PutFileHeader(Bytes& out, std::uint32_t pixelOffset, std::uint32_t pixelBytes) {
  PutText(out, "BM");
  PutU32(out, pixelOffset + pixelBytes);
  PutU32(out, 0);
  PutU32(out, pixelOffset);
}

// The common first 40 bytes of BITMAPINFOHEADER and BITMAPV5HEADER.
void PutInfoHeader(Bytes& out, std::uint32_t headerSize, int width, int height, int bits,
                   std::uint32_t compression, std::uint32_t pixelBytes, std::uint32_t coloursUsed) {
  PutU32(out, headerSize);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  // The plane count, which is 1 in this format.
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutU32(out, compression);
  PutU32(out, pixelBytes);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, coloursUsed);
  PutU32(out, 0);
}

// putRow appends one unpadded row, and the resize fills it with zeros up to stride: a 30-byte row
// gets 2 more. A row longer than stride would be cut, so stride must cover the whole row.
template <typename PutRow>
void PutRowsBottomUp(Bytes& out, int height, int stride, PutRow putRow) {
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    putRow(y);
    out.resize(start + static_cast<std::size_t>(stride), 0);
  }
}

// The reflected CRC-32 that PNG prescribes, taken a byte at a time through a table built on the
// first call. Empty input gives 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Starting a at 1 makes empty data give 1. The single byte 97 gives a = 98 and b = 98, hence
// 0x00620062.
std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Wraps raw in a zlib stream without compressing it, cut into blocks because a stored block's
// length has only 16 bits. A 128 x 128 icon has 513 * 128 = 65664 raw bytes and takes two blocks,
// of 65535 and 129. The loop tests at its end so that empty input still yields the one final block
// a stream needs.
Bytes ZlibStored(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  constexpr std::size_t kMaxBlock = 65535;
  std::size_t pos = 0;
  do {
    const std::size_t len = std::min(kMaxBlock, raw.size() - pos);
    const bool last = pos + len == raw.size();
    out.push_back(last ? 1 : 0);
    PutU16(out, static_cast<std::uint32_t>(len));
    // The length's complement must follow it; decoders compare the two.
    PutU16(out, static_cast<std::uint32_t>(~len & 0xFFFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
               raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < raw.size());
  PutU32BigEndian(out, Adler32(raw));
  return out;
}

void PutPngChunk(Bytes& out, std::string_view type, const Bytes& data) {
  PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  PutText(out, type);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, hence typeStart is taken after
  // the length is written.
  PutU32BigEndian(out, Crc32(out.data() + typeStart, out.size() - typeStart));
}

}  // namespace

// The file stores blue first. The 200 x 100 title picture has 600-byte rows without padding, so it
// takes 54 + 60000 bytes.
Bytes EncodeBmp24(const RgbImage& image) {
  const int stride = RowStride(image.Width, 24);
  const auto pixelBytes = static_cast<std::uint32_t>(stride * image.Height);
  Bytes out;
  PutFileHeader(out, kFileHeaderSize + kInfoHeaderSize, pixelBytes);
  PutInfoHeader(out, kInfoHeaderSize, image.Width, image.Height, 24, 0, pixelBytes, 0);
  PutRowsBottomUp(out, image.Height, stride, [&](int y) {
    for (int x = 0; x < image.Width; ++x) {
      const Rgb p = image.At(x, y);
      out.insert(out.end(), {p.B, p.G, p.R});
    }
  });
  return out;
}

Bytes EncodeBmp8(const IndexedImage& image) {
  // The pixel offset and colour count below are fixed for 256 entries, so a shorter palette would
  // shift the pixels away from where the header says they start.
  if (image.Palette.size() != 256) throw std::invalid_argument("8-bit pictures carry 256 colours");
  const int stride = RowStride(image.Width, 8);
  const auto pixelBytes = static_cast<std::uint32_t>(stride * image.Height);
  Bytes out;
  PutFileHeader(out, kFileHeaderSize + kInfoHeaderSize + 256 * 4, pixelBytes);
  PutInfoHeader(out, kInfoHeaderSize, image.Width, image.Height, 8, 0, pixelBytes, 256);
  for (const Rgb& c : image.Palette) out.insert(out.end(), {c.B, c.G, c.R, std::uint8_t{0}});
  PutRowsBottomUp(out, image.Height, stride, [&](int y) {
    const auto row = image.Indices.begin() + static_cast<std::ptrdiff_t>(y) * image.Width;
    out.insert(out.end(), row, row + image.Width);
  });
  return out;
}

Bytes EncodeBmp32(const RgbaImage& image) {
  // Four bytes per pixel are a whole 32-bit word, so no padding arises.
  const int stride = image.Width * 4;
  const auto pixelBytes = static_cast<std::uint32_t>(stride * image.Height);
  constexpr std::uint32_t kBitFields = 3;
  Bytes out;
  PutFileHeader(out, kFileHeaderSize + kV5HeaderSize, pixelBytes);
  PutInfoHeader(out, kV5HeaderSize, image.Width, image.Height, 32, kBitFields, pixelBytes, 0);
  // Red, green, blue, alpha, in the order the header wants. Read as little-endian words, the B, G,
  // R, A bytes written below match these masks.
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) PutU32(out, mask);
  PutText(out, "BGRs");  // LCS_sRGB, stored little-endian
  out.resize(out.size() + 36 + 12, 0);  // endpoints and gamma: unused with sRGB
  PutU32(out, 4);                       // LCS_GM_IMAGES
  PutU32(out, 0);                       // no profile
  PutU32(out, 0);
  PutU32(out, 0);
  PutRowsBottomUp(out, image.Height, stride, [&](int y) {
    for (int x = 0; x < image.Width; ++x) {
      const Rgba p = image.At(x, y);
      out.insert(out.end(), {p.B, p.G, p.R, p.A});
    }
  });
  return out;
}

// Builds each image's DIB first, because the directory at the front of the file needs their sizes
// and offsets.
Bytes EncodeIco(const std::vector<RgbaImage>& images) {
  constexpr std::uint32_t kDirectoryEntrySize = 16;
  std::vector<Bytes> dibs;
  for (const RgbaImage& image : images) {
    if (image.Width != image.Height || image.Width < 1 || image.Width > 256)
      throw std::invalid_argument("icon images are square, 1 to 256 pixels");
    // One bit per pixel, padded like any bitmap row: 48 pixels need 6 bytes and take 8, so that
    // image holds (192 + 8) * 48 = 9600 bytes.
    const int maskStride = RowStride(image.Width, 1);
    const auto pixelBytes = static_cast<std::uint32_t>((image.Width * 4 + maskStride) * image.Height);
    Bytes dib;
    // The height counts the colour rows and the mask rows.
    PutInfoHeader(dib, kInfoHeaderSize, image.Width, image.Height * 2, 32, 0, pixelBytes, 0);
    PutRowsBottomUp(dib, image.Height, image.Width * 4, [&](int y) {
      for (int x = 0; x < image.Width; ++x) {
        const Rgba p = image.At(x, y);
        dib.insert(dib.end(), {p.B, p.G, p.R, p.A});
      }
    });
    // The mask marks the clear pixels, for the few readers that ignore alpha.
    PutRowsBottomUp(dib, image.Height, maskStride, [&](int y) {
      for (int x = 0; x < image.Width; x += 8) {
        std::uint8_t bits = 0;
        // The leftmost pixel goes into the highest bit. The second condition stops at the image
        // edge when the width is no multiple of 8, leaving the spare bits 0.
        for (int bit = 0; bit < 8 && x + bit < image.Width; ++bit)
          if (image.At(x + bit, y).A == 0) bits |= static_cast<std::uint8_t>(0x80 >> bit);
        dib.push_back(bits);
      }
    });
    dibs.push_back(std::move(dib));
  }
  Bytes out;
  PutU16(out, 0);
  PutU16(out, 1);  // an icon, not a cursor
  PutU16(out, static_cast<std::uint32_t>(images.size()));
  // The first DIB follows the 6-byte header and the directory: with four images it starts at 6 +
  // 64 = 70.
  auto offset = static_cast<std::uint32_t>(6 + kDirectoryEntrySize * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto size = static_cast<std::uint8_t>(images[i].Width);  // 256 is written as 0
    out.insert(out.end(), {size, size, std::uint8_t{0}, std::uint8_t{0}});
    PutU16(out, 1);   // planes
    PutU16(out, 32);  // bits per pixel
    PutU32(out, static_cast<std::uint32_t>(dibs[i].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(dibs[i].size());
  }
  // Must keep the order of the directory entries, or their offsets would point at the wrong
  // images.
  for (const Bytes& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// bitsPerSample has to be 8 or 16, as anything but 8 takes the 16-bit branch. The RIFF size of 36
// + dataBytes is the 44-byte header without its first 8 bytes, plus the samples.
Bytes EncodeWav(const std::vector<double>& samples, int sampleRate, int bitsPerSample) {
  const int bytesPerSample = bitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
  Bytes out;
  PutText(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutText(out, "WAVEfmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate * bytesPerSample));
  PutU16(out, static_cast<std::uint32_t>(bytesPerSample));
  PutU16(out, static_cast<std::uint32_t>(bitsPerSample));
  PutText(out, "data");
  PutU32(out, dataBytes);
  for (double s : samples) {
    // Flattens peaks beyond full scale, which would otherwise wrap round in the narrowing casts.
    const double clamped = std::clamp(s, -1.0, 1.0);
    if (bitsPerSample == 8) {
      // Silence is 128, and -1 to 1 maps to 1 to 255.
      out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + clamped * 127.0)));
    } else {
      // Scaling by 32767 keeps both extremes symmetric and within 16 bits; the unsigned cast below
      // preserves the bit pattern of negative values.
      const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
      PutU16(out, static_cast<std::uint16_t>(v));
    }
  }
  return out;
}

Bytes EncodePng(const RgbaImage& image) {
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(image.Width * 4 + 1) * image.Height);
  for (int y = 0; y < image.Height; ++y) {
    // Each row begins with its filter byte, hence the extra 1 per row in the reserve above.
    raw.push_back(0);  // filter: none
    for (int x = 0; x < image.Width; ++x) {
      const Rgba p = image.At(x, y);
      raw.insert(raw.end(), {p.R, p.G, p.B, p.A});
    }
  }
  Bytes header;
  PutU32BigEndian(header, static_cast<std::uint32_t>(image.Width));
  PutU32BigEndian(header, static_cast<std::uint32_t>(image.Height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutPngChunk(out, "IHDR", header);
  PutPngChunk(out, "IDAT", ZlibStored(raw));
  PutPngChunk(out, "IEND", {});
  return out;
}

// Creates missing parent directories and replaces an existing file. The one check at the end also
// catches a failed open, since the stream then stays in its failed state.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
