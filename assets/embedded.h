// The files compiled into the program (see cmake/Embed.cmake), by set.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tyrdysh {

struct EmbeddedFile {
  std::string_view Name;  // file name as in the source tree
  const unsigned char* Data;
  std::size_t Size;
};

// In list order: ImageList 0..3, SpriteList 0..15, WaveList 0..3, IconList1 0..3.
std::span<const EmbeddedFile> ImageFiles();
std::span<const EmbeddedFile> SpriteFiles();
std::span<const EmbeddedFile> WaveFiles();
std::span<const EmbeddedFile> ToolIconFiles();
// The main window icon and the settings dialog icon.
std::span<const EmbeddedFile> WindowIconFiles();
// Liberation Sans Regular and Bold.
std::span<const EmbeddedFile> FontFiles();

}  // namespace tyrdysh
