// The complete file set: every asset encoded per its row of the index tables.
#pragma once

#include <string>
#include <vector>

#include "file_writers.h"

namespace assetgen {

struct AssetFile {
  std::string Name;   // file name; the leading word and number give list and index
  Bytes Data;
  RgbaImage Preview;  // what the picture shows, keyed pixels clear; empty for sounds
};

// In embedding order: ImageList, SpriteList, WaveList, toolbar icons, window icons.
std::vector<AssetFile> GameFiles();

// The main icon at each desktop size, as "<N>x<N>/apps/tyrdysh2.png".
std::vector<AssetFile> DesktopIcons();

// The main icon at every Windows icon size in one file, "tyrdysh2.ico".
AssetFile WindowsIcon();

}  // namespace assetgen
