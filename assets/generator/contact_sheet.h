// One PNG showing every picture and icon with its index, for judging the art.
#pragma once

#include <vector>

#include "catalog.h"

namespace assetgen {

RgbaImage ContactSheet(const std::vector<AssetFile>& game, const std::vector<AssetFile>& desktop);

}  // namespace assetgen
