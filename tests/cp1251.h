// Strict UTF-8 to code page 1251, the code page of the classic program's texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tyrdysh {

// Code points of the bytes 0x80..0xBF of code page 1251 (0 where the byte is
// unassigned); 0xC0..0xFF are U+0410..U+044F, below 0x80 is ASCII.
inline constexpr char32_t Cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

inline std::optional<unsigned char> Cp1251Byte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
  for (int i = 0; i < 64; ++i)
    if (Cp1251High[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// Strict UTF-8 to code page 1251; nothing for malformed input or a character
// outside the code page.
inline std::optional<std::string> ToCp1251(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    const std::optional<unsigned char> byte = Cp1251Byte(c);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
    i += static_cast<std::size_t>(length);
  }
  return bytes;
}

}  // namespace tyrdysh
