// A lost rendering device, made for the scripted program. No renderer can be
// made to lose its device from outside (SDL's OpenGL renderer never reports a
// loss at all; Direct3D's removal needs a driver's fault), so the loss is
// played: the program's texture calls are hooked at link time (-Wl,--wrap),
// every texture alive when the device is lost counts as lost from then on, and
// a draw or fill with a lost texture fails and is counted, as SDL's Direct3D 11
// renderer fails it ("Texture is not currently available") once a real loss
// has freed what lay behind it. Freeing a lost texture is allowed, as there.
#include <SDL.h>

#include <set>

#include "script.h"

namespace {

std::set<SDL_Texture*> alive, lost;
int lostUses = 0;

int Refuse() {
  ++lostUses;
  return SDL_SetError("Texture is not currently available");
}

SDL_Texture* Alive(SDL_Texture* texture) {
  if (texture) alive.insert(texture);
  return texture;
}

}  // namespace

extern "C" {
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer*, Uint32, int, int, int);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer*, SDL_Surface*);
void __real_SDL_DestroyTexture(SDL_Texture*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderGeometryRaw(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int,
                                 const float*, int, int, const void*, int, int);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
int __real_SDL_LockTexture(SDL_Texture*, const SDL_Rect*, void**, int*);

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  return Alive(__real_SDL_CreateTexture(renderer, format, access, w, h));
}
SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  return Alive(__real_SDL_CreateTextureFromSurface(renderer, surface));
}
void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
  alive.erase(texture);
  lost.erase(texture);
  __real_SDL_DestroyTexture(texture);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  if (lost.count(texture)) return Refuse();
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}
int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                                 int xyStride, const SDL_Color* color, int colorStride, const float* uv,
                                 int uvStride, int vertices, const void* indices, int indexCount,
                                 int indexSize) {
  if (texture && lost.count(texture)) return Refuse();
  return __real_SDL_RenderGeometryRaw(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride,
                                      vertices, indices, indexCount, indexSize);
}
int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  if (lost.count(texture)) return Refuse();
  return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}
int __wrap_SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  if (lost.count(texture)) return Refuse();
  return __real_SDL_LockTexture(texture, rect, pixels, pitch);
}
}

namespace tyrdysh::script {

void LoseDevice(bool targetsOnly) {
  lost.insert(alive.begin(), alive.end());
  SDL_Event event{};
  event.type = targetsOnly ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&event);
}

int LostTextureUses() { return lostUses; }

}  // namespace tyrdysh::script
