#include "sdl_platform.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "embedded.h"
#include "frame_pacer.h"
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

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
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
  Impl(SDL_Window* w, const Surface& backSurface)
      : window(w),
        back(backSurface),
        sound(WaveFiles()),
        frameRate([] { return SDL_GetTicks64(); }),
        pacer(MakePacer(w)) {
    glGenTextures(1, &texture);
  }
  ~Impl() { glDeleteTextures(1, &texture); }

  // The swap interval that shows every Nth vertical blank, and the pacer that
  // stands in where the swap does not wait for it.
  static FramePacer MakePacer(SDL_Window* window) {
    const int refresh = RefreshRateOf(window);
    const bool vsyncSet = SDL_GL_SetSwapInterval(FramePacer::SwapIntervalFor(refresh)) == 0;
    return FramePacer(refresh, vsyncSet, SystemClock());
  }

  void UploadBackSurface() {
    glBindTexture(GL_TEXTURE_2D, texture);
    if (back.Width > textureWidth || back.Height > textureHeight) {
      // Power-of-two sizes keep to OpenGL 1.1; only the used corner is drawn.
      textureWidth = NextPowerOfTwo(back.Width);
      textureHeight = NextPowerOfTwo(back.Height);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, textureWidth, textureHeight, 0, GL_BGRA,
                   GL_UNSIGNED_BYTE, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, back.Width, back.Height, GL_BGRA, GL_UNSIGNED_BYTE,
                    back.Pixels.data());
    uploaded = true;
    uploadedWidth = back.Width;
    uploadedHeight = back.Height;
  }

  // The window black, the last uploaded back surface 1:1 at the drawing area,
  // then the shell's overlay.
  void DrawScene() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (running && uploaded) {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, width, height, 0, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glDisable(GL_BLEND);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_LIGHTING);
      glDisable(GL_CULL_FACE);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      // The image as last uploaded: an area grown since stays black until the next frame.
      const float u = float(uploadedWidth) / textureWidth, v = float(uploadedHeight) / textureHeight;
      const float x0 = float(areaX), y0 = float(areaY);
      const float x1 = x0 + uploadedWidth, y1 = y0 + uploadedHeight;
      glBegin(GL_QUADS);
      glTexCoord2f(0, 0), glVertex2f(x0, y0);
      glTexCoord2f(u, 0), glVertex2f(x1, y0);
      glTexCoord2f(u, v), glVertex2f(x1, y1);
      glTexCoord2f(0, v), glVertex2f(x0, y1);
      glEnd();
      glDisable(GL_TEXTURE_2D);
    }
    if (overlay) overlay();
  }

  void Swap() {
    // Pacing by the deadline, the frame is drawn out before the wait, so that
    // the swap after it only shows the image: a software renderer (llvmpipe)
    // otherwise draws the whole scene inside the swap, late by its own time.
    if (pacer.PacingByDeadline()) glFinish();
    pacer.BeforeSwap();
    SDL_GL_SwapWindow(window);
    pacer.AfterSwap();
  }

  SDL_Window* window;
  const Surface& back;
  int areaX = 0, areaY = 0;
  bool running = true;
  SoundPlayer sound;
  InputSnapshot input;
  bool keysTaken = false;
  FrameRateCounter frameRate;
  FramePacer pacer;
  std::function<void()> overlay;
  GLuint texture = 0;
  int textureWidth = 0, textureHeight = 0;
  bool uploaded = false;
  int uploadedWidth = 0, uploadedHeight = 0;
};

SdlPlatform::SdlPlatform(SDL_Window* window)
    : impl_(std::make_unique<Impl>(window, BackSurface())) {}
SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::SetDrawingArea(int x, int y, int width, int height) {
  impl_->areaX = x;
  impl_->areaY = y;
  ResizeBackSurface(width, height);
}

void SdlPlatform::SetOverlay(std::function<void()> overlay) { impl_->overlay = std::move(overlay); }

void SdlPlatform::Repaint() {
  impl_->DrawScene();
  impl_->Swap();
}

void SdlPlatform::FinaliseDisplay() { impl_->running = false; }

void SdlPlatform::InitialiseDisplay() {
  impl_->running = true;
  impl_->uploaded = false;
  StartFreshSurface();
  // A new screen mode may bring a new refresh rate.
  impl_->pacer = Impl::MakePacer(impl_->window);
}

bool SdlPlatform::DisplayRunning() const { return impl_->running; }

void SdlPlatform::PresentFrame() {
  if (impl_->running) impl_->UploadBackSurface();
  impl_->DrawScene();
  impl_->Swap();
  impl_->frameRate.CountFrame();
}

void SdlPlatform::SetKeysTaken(bool taken) { impl_->keysTaken = taken; }

void SdlPlatform::UpdateInput() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  impl_->input.Take(state, impl_->keysTaken ? 0 : count);
}

bool SdlPlatform::KeyDown(int code) const { return impl_->input.KeyDown(code); }
void SdlPlatform::WithholdPadButton(int pad, int button) {
  impl_->input.Pads().Withhold(pad, SDL_GameControllerButton(button));
}
void SdlPlatform::PlaySound(int index) { impl_->sound.Play(index); }
std::int32_t SdlPlatform::FramesPerSecond() const { return impl_->frameRate.FramesPerSecond(); }

}  // namespace tyrdysh
