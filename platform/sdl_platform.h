// The game's platform on SDL2: back surface and drawing, text canvas, keyboard
// snapshot, sound, frame rate, and presentation with pacing.
// The shell creates the window and its SDL renderer and hands the renderer in;
// presentation copies the back surface 1:1 to the drawing area through a
// streaming texture, draws the shell's overlay (toolbar and dialogs) over it,
// all in design pixels, shows that at the window's size (FramePresenter), then
// presents and paces.
#pragma once

#include <bitset>
#include <functional>
#include <memory>

#include "pad_button_id.h"
#include "scancode_set.h"
#include "surface_drawing.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tyrdysh {

// Who paces the frames: the platform (vsync, or its pacer's deadline where vsync
// does not hold), or the system's loop, which runs a pass at each of the
// display's frames and must not be blocked (a browser's animation frames).
enum class FramePacing { Own, ByLoop };

class SdlPlatform final : public SurfaceDrawing {
 public:
  // The drawing loads the pictures and fonts; the sounds wait for StartSound.
  explicit SdlPlatform(SDL_Renderer* renderer, FramePacing pacing = FramePacing::Own);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Where the drawing area lies in the window's client area, in pixels; the back
  // surface follows its size (at least 1 x 1).
  void SetDrawingArea(int x, int y, int width, int height);
  // The size of the window's client area in design pixels, which every picture
  // is drawn at before it is shown at the window's own size (0 x 0: the same).
  void SetFrameSize(int width, int height);
  // Drawn after the game image, in design pixels, in every picture.
  void SetOverlay(std::function<void()> overlay);
  // Called with each picture as the window is to show it, just before the present.
  void SetBeforePresent(std::function<void()> watch);
  // The texture of the last picture in design pixels, where it was scaled to
  // the window; none where it was drawn straight into the window.
  SDL_Texture* DrawnPicture() const;
  // Shows the last presented frame again (window exposed while no frame runs).
  void Repaint();
  // After the renderer lost its device: frees the textures made on it, then
  // makes the back surface's again on the renderer to draw with now (the same
  // or a new one) and uploads the last frame into it so that a repaint shows it.
  void ReleaseTextures();
  void RemakeTextures(SDL_Renderer* renderer);
  // Whether frames wait for a deadline of the pacer's own rather than for the
  // vertical blank alone.
  bool PacingByDeadline() const;

  // Keys the game sees up though held, by scancode: they belong to a dialog.
  void SetKeysKept(const ScancodeSet& keys);
  // The keys the system's on-screen controls hold now (they belong to the
  // game alone: a dialog never takes them).
  void SetOnScreenKeys(std::bitset<256> keys);

  // The display's life: finalise shuts it down (nothing happens if it is down);
  // initialise starts it again with a fresh text canvas.
  void FinaliseDisplay();
  void InitialiseDisplay();
  bool DisplayRunning() const;

  // Platform, beyond the drawing
  void PresentFrame() override;
  void UpdateInput() override;
  bool KeyDown(int code) const override;
  // Keeps a pad's button from the game until it is released: the shell used its press.
  void WithholdPadButton(PadButtonId button);
  // Opens the audio device and loads the embedded sounds (nothing once done);
  // without an audio device the game stays silent, as it is until then.
  void StartSound();
  // Whether a picture has been presented since the platform was made.
  bool HasPresented() const;
  void PlaySound(int index) override;
  std::int32_t FramesPerSecond() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tyrdysh
