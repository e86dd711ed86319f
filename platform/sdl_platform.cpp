#include "sdl_platform.h"

#include <algorithm>
#include <array>
#include <optional>

#include <SDL.h>

#include "embedded.h"
#include "frame_pacer.h"
#include "frame_presenter.h"
#include "frame_rate.h"
#include "input_snapshot.h"
#include "sound_player.h"

namespace tyrdysh {

namespace {

int RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// Turns vsync on and tells whether the renderer's present now really waits for
// the vertical blank. Where the driver refuses it, SDL would stand in with
// whole-millisecond sleeps (60 Hz becomes 62.5): that is turned off again and
// the pacer's deadline takes over. Renderers on OpenGL say whether the swap
// interval was taken; the software renderer never waits.
bool TurnOnVsync(SDL_Renderer* renderer) {
  SDL_RenderSetVSync(renderer, 1);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool onOpenGl = SDL_GL_GetCurrentContext() != nullptr;
  const bool holds = (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                     (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                     (!onOpenGl || SDL_GL_GetSwapInterval() != 0);
  if (!holds) SDL_RenderSetVSync(renderer, 0);
  return holds;
}

PacerClock SystemClock() {
  return {[] {
            return static_cast<std::int64_t>(SDL_GetPerformanceCounter() * 1'000'000.0 /
                                             SDL_GetPerformanceFrequency());
          },
          [](int ms) {
            if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
          }};
}

}  // namespace

struct SdlPlatform::Impl {
  Impl(SDL_Renderer* r, const Surface& backSurface, FramePacing pacing)
      : renderer(r),
        back(backSurface),
        pacedByLoop(pacing == FramePacing::ByLoop),
        frameRate([] { return SDL_GetTicks64(); }),
        pacer(MakePacer()),
        presenter(r) {}
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
  }

  FramePacer MakePacer() const {
    // The loop's own beat is the vertical blank's; the renderer's vsync is left alone.
    if (pacedByLoop) return FramePacer(0, true, SystemClock());
    const bool vsync = TurnOnVsync(renderer);
    return FramePacer(RefreshRateOf(SDL_RenderGetWindow(renderer)), vsync, SystemClock());
  }

  void UploadBackSurface() {
    if (back.Width > textureWidth || back.Height > textureHeight) {
      // The texture only grows; a smaller back surface uses its top left corner.
      if (texture) SDL_DestroyTexture(texture);
      textureWidth = std::max(textureWidth, back.Width);
      textureHeight = std::max(textureHeight, back.Height);
      // 0xAARRGGBB words, the back surface's own layout: no conversion on the way.
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  textureWidth, textureHeight);
      if (!texture) {
        textureWidth = textureHeight = 0;
        uploaded = false;
        return;
      }
      // The alpha byte of the back surface means nothing: copy, do not blend.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    const SDL_Rect used{0, 0, back.Width, back.Height};
    uploaded = SDL_UpdateTexture(texture, &used, back.Pixels.data(),
                                 back.Width * static_cast<int>(sizeof(std::uint32_t))) == 0;
    uploadedWidth = back.Width;
    uploadedHeight = back.Height;
  }

  // The window black, the last uploaded back surface 1:1 at the drawing area,
  // then the shell's overlay, shown at the window's size.
  void DrawScene() {
    presenter.Begin(frameWidth, frameHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (running && uploaded) {
      // The image as last uploaded: an area grown since stays black until the next frame.
      const SDL_Rect source{0, 0, uploadedWidth, uploadedHeight};
      const SDL_Rect target{areaX, areaY, uploadedWidth, uploadedHeight};
      SDL_RenderCopy(renderer, texture, &source, &target);
    }
    if (overlay) overlay();
    presenter.Show();
    if (beforePresent) beforePresent();
  }

  void Present() {
    // Pacing by the deadline, the frame is drawn out before the wait, so that
    // the present after it only shows the image: a software rasteriser (Mesa's
    // llvmpipe) otherwise draws the whole scene inside the present, late by its
    // own time. Reading a pixel back waits for the drawing on every renderer.
    presented = true;
    if (pacedByLoop) {
      SDL_RenderPresent(renderer);
      return;
    }
    if (pacer.PacingByDeadline()) {
      const SDL_Rect corner{0, 0, 1, 1};
      std::uint32_t pixel = 0;
      SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    }
    pacer.BeforePresent();
    SDL_RenderPresent(renderer);
    pacer.AfterPresent();
  }

  SDL_Renderer* renderer;
  const Surface& back;
  bool pacedByLoop;
  int areaX = 0, areaY = 0;
  bool running = true;
  bool presented = false;
  std::optional<SoundPlayer> sound;
  InputSnapshot input;
  ScancodeSet keysKept;
  FrameRateCounter frameRate;
  FramePacer pacer;
  std::function<void()> overlay, beforePresent;
  FramePresenter presenter;
  int frameWidth = 0, frameHeight = 0;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  bool uploaded = false;
  bool frameToRestore = false;  // a frame was uploaded when the textures were lost
  int uploadedWidth = 0, uploadedHeight = 0;
};

SdlPlatform::SdlPlatform(SDL_Renderer* renderer, FramePacing pacing)
    : impl_(std::make_unique<Impl>(renderer, BackSurface(), pacing)) {}
SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::SetDrawingArea(int x, int y, int width, int height) {
  impl_->areaX = x;
  impl_->areaY = y;
  ResizeBackSurface(width, height);
}

void SdlPlatform::SetFrameSize(int width, int height) {
  impl_->frameWidth = width;
  impl_->frameHeight = height;
}

void SdlPlatform::SetOverlay(std::function<void()> overlay) { impl_->overlay = std::move(overlay); }

void SdlPlatform::SetBeforePresent(std::function<void()> watch) { impl_->beforePresent = std::move(watch); }

SDL_Texture* SdlPlatform::DrawnPicture() const { return impl_->presenter.Drawn(); }

void SdlPlatform::Repaint() {
  impl_->DrawScene();
  impl_->Present();
}

void SdlPlatform::ReleaseTextures() {
  Impl& p = *impl_;
  // SDL keeps the old texture as a handle with nothing behind it; freed, the
  // next upload makes a new one. The back surface still holds the last frame.
  p.frameToRestore = p.uploaded;
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  p.textureWidth = p.textureHeight = 0;
  p.uploaded = false;
  p.presenter.Forget();
}

void SdlPlatform::RemakeTextures(SDL_Renderer* renderer) {
  Impl& p = *impl_;
  p.renderer = renderer;
  p.presenter.UseRenderer(renderer);
  if (p.running && p.frameToRestore) p.UploadBackSurface();
}

bool SdlPlatform::PacingByDeadline() const { return impl_->pacer.PacingByDeadline(); }

void SdlPlatform::FinaliseDisplay() { impl_->running = false; }

void SdlPlatform::InitialiseDisplay() {
  impl_->running = true;
  impl_->uploaded = false;
  StartFreshSurface();
  // A new screen mode may bring a new refresh rate.
  impl_->pacer = impl_->MakePacer();
}

bool SdlPlatform::DisplayRunning() const { return impl_->running; }

void SdlPlatform::PresentFrame() {
  if (impl_->running) impl_->UploadBackSurface();
  impl_->DrawScene();
  impl_->Present();
  impl_->frameRate.CountFrame();
}

void SdlPlatform::SetKeysKept(const ScancodeSet& keys) { impl_->keysKept = keys; }
void SdlPlatform::SetOnScreenKeys(std::bitset<256> keys) { impl_->input.SetOnScreenKeys(keys); }

void SdlPlatform::UpdateInput() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  std::array<Uint8, ScancodeCount> seen{};
  count = std::min(count, ScancodeCount);
  for (int code = 0; code < count; ++code)  // a key a dialog holds reads as released
    seen[std::size_t(code)] = state[code] && !impl_->keysKept.test(std::size_t(code));
  impl_->input.Take(seen.data(), count);
}

bool SdlPlatform::KeyDown(int code) const { return impl_->input.KeyDown(code); }
void SdlPlatform::WithholdPadButton(PadButtonId button) {
  impl_->input.Pads().Withhold(button.Pad, SDL_GameControllerButton(button.Button));
}
void SdlPlatform::StartSound() {
  if (!impl_->sound) impl_->sound.emplace(WaveFiles());
}
bool SdlPlatform::HasPresented() const { return impl_->presented; }
void SdlPlatform::PlaySound(int index) {
  if (impl_->sound) impl_->sound->Play(index);
}
std::int32_t SdlPlatform::FramesPerSecond() const { return impl_->frameRate.FramesPerSecond(); }

}  // namespace tyrdysh
