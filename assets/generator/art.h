// Every picture, icon and sound of the game, drawn or synthesised from code.
#pragma once

#include <vector>

#include "image.h"
#include "scene.h"

namespace assetgen {

// ImageList: the two star dots and the two title pictures.
RgbImage StarDot(int index);
RgbImage TitleLettering();
RgbImage TitleNumeral();

// SpriteList 0..15 in true colour, background in the sprite's key colour.
RgbImage Sprite(int index);

// Explosion fireball of frame 0..6, in a square of 30 units.
Scene Fireball(int frame);

// Toolbar icons 0..3 and the two window icons, alpha 0 or 255.
RgbaImage ToolIcon(int index);
RgbaImage SettingsIcon();
// The program's icon, masked at window-icon size and smooth at larger sizes.
RgbaImage MainIcon(int size, bool smooth);

// WaveList 0..3, samples in -1..1.
std::vector<double> Sound(int index, int sampleRate, int sampleCount);

}  // namespace assetgen
