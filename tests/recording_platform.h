// A platform that draws nothing and remembers everything: every draw call with
// its arguments, every text with the canvas it was written with, every sound.
// Tests set the drawing area, the key snapshot of each frame and the frame rate.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform.h"

namespace tyrdysh {

struct DrawCall {
  enum Kind { Fill, Picture, Rotated, RotatedAlpha } Op;
  PictureList List = PictureList::ImageList;
  int Index = 0, X = 0, Y = 0, Width = 0, Height = 0;
  double CentreX = 0, CentreY = 0;
  int Angle = 0, Alpha = 0;
  std::uint32_t Colour = 0;
};

struct TextCall {
  int X, Y;
  std::string Text;
  TextCanvas Canvas;  // the canvas settings at the moment of writing
};

struct RecordedFrame {
  std::vector<DrawCall> Draws;
  std::vector<TextCall> Texts;
  std::vector<int> Sounds;
  int Releases = 0;
};

class RecordingPlatform final : public Platform {
 public:
  std::int32_t W = 451, H = 314;
  std::int32_t Fps = 0;
  // The keys the next UpdateInput snapshot holds; KeysForFrame, when set, is asked
  // with the number of the frame being started (1 for the first) instead.
  std::set<int> HeldKeys;
  std::function<std::set<int>(int)> KeysForFrame;
  bool KeepHistory = false;  // keep every frame, not just the current and last one

  RecordedFrame Current;  // the frame being drawn
  RecordedFrame Last;     // the last presented frame
  std::vector<RecordedFrame> History;
  int FramesPresented = 0;
  int InputSnapshots = 0;

  // A fresh canvas, as after a display re-initialisation.
  void ReinitialiseDisplay() { CanvasState = TextCanvas{}; }

  std::int32_t Width() const override { return W; }
  std::int32_t Height() const override { return H; }

  void FillSurface(std::uint32_t colour) override {
    DrawCall c{DrawCall::Fill};
    c.Colour = colour;
    Current.Draws.push_back(c);
  }
  void DrawPicture(PictureList list, int index, int x, int y) override {
    DrawCall c{DrawCall::Picture};
    c.List = list, c.Index = index, c.X = x, c.Y = y;
    Current.Draws.push_back(c);
  }
  void DrawPictureRotated(PictureList list, int index, int x, int y, int width, int height,
                          double centreX, double centreY, int angle) override {
    Current.Draws.push_back(
        Rotated(DrawCall::Rotated, list, index, x, y, width, height, centreX, centreY, angle, 0));
  }
  void DrawPictureRotatedAlpha(PictureList list, int index, int x, int y, int width, int height,
                               double centreX, double centreY, int angle, int alpha) override {
    Current.Draws.push_back(Rotated(DrawCall::RotatedAlpha, list, index, x, y, width, height,
                                    centreX, centreY, angle, alpha));
  }

  TextCanvas& Canvas() override { return CanvasState; }
  void WriteText(int x, int y, std::string_view text) override {
    Current.Texts.push_back({x, y, std::string(text), CanvasState});
  }
  void ReleaseCanvas() override { ++Current.Releases; }
  void PresentFrame() override {
    ++FramesPresented;
    if (KeepHistory) History.push_back(Current);
    Last = std::move(Current);
    Current = {};
  }

  void UpdateInput() override {
    ++InputSnapshots;
    Snapshot = KeysForFrame ? KeysForFrame(InputSnapshots) : HeldKeys;
  }
  bool KeyDown(int code) const override {
    return code >= 1 && code <= 255 && Snapshot.count(code) > 0;
  }

  void PlaySound(int index) override { Current.Sounds.push_back(index); }
  std::int32_t FramesPerSecond() const override { return Fps; }

 private:
  static DrawCall Rotated(DrawCall::Kind op, PictureList list, int index, int x, int y, int width,
                          int height, double centreX, double centreY, int angle, int alpha) {
    DrawCall c{op};
    c.List = list, c.Index = index, c.X = x, c.Y = y, c.Width = width, c.Height = height;
    c.CentreX = centreX, c.CentreY = centreY, c.Angle = angle, c.Alpha = alpha;
    return c;
  }

  TextCanvas CanvasState;
  std::set<int> Snapshot;
};

}  // namespace tyrdysh
