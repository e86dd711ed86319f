// Byte-exact encoders for the formats the game embeds: BMP, WAV, PNG and ICO.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "image.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// Uncompressed bottom-up bitmaps with a plain BITMAPINFOHEADER.
Bytes EncodeBmp24(const RgbImage& image);
Bytes EncodeBmp8(const IndexedImage& image);
// 32-bit with a BITMAPV5HEADER and explicit channel masks, so loaders keep the alpha.
Bytes EncodeBmp32(const RgbaImage& image);

// Mono PCM; samples in -1..1. 8-bit is written unsigned, 16-bit signed.
Bytes EncodeWav(const std::vector<double>& samples, int sampleRate, int bitsPerSample);

// 8-bit RGBA, deflate with stored blocks only.
Bytes EncodePng(const RgbaImage& image);

// A Windows icon holding each image as a 32-bit DIB with its AND mask; every
// Windows version and Wine read that form at any size up to 256.
Bytes EncodeIco(const std::vector<RgbaImage>& images);

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace assetgen
