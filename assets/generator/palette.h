// Turns a keyed true-colour picture into an 8-bit one with its own palette.
#pragma once

#include "image.h"

namespace assetgen {

// Palette entry 0 is the key and only key pixels use it; the other colours
// come from a median cut of the picture's own colours (exact when few).
IndexedImage ToIndexed(const RgbImage& image, Rgb key);

RgbImage ToTrueColour(const IndexedImage& image);

// The same median cut for an icon: its opaque pixels take at most `count` colours.
RgbaImage LimitColours(const RgbaImage& image, int count);

}  // namespace assetgen
