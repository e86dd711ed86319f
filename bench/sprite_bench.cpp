/*
 * Registers a pair of benchmarks per angle, drawing the same ship picture at the same place with
 * our blit and with SDL's software renderer. Each function loads the picture and prepares its
 * target before its loop, so only drawing is timed. The returned turns let the caller find both
 * results by name and compare them.
 */
#include "sprite_bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "asset_tables.h"
#include "embedded.h"
#include "picture_store.h"

namespace tyrdysh {

namespace {

constexpr int TargetWidth = 640, TargetHeight = 480;
constexpr int ShipSprite = 0;  // drawn blended while the shield fades
constexpr int Alpha = 128;
constexpr int X = 320, Y = 240;

LoadedPicture Ship() {
  return LoadedPicture(LoadPicture(SpriteFiles()[ShipSprite], SpriteListTable[ShipSprite].Key));
}

void DrawOurs(benchmark::State& state, int angle) {
  const LoadedPicture ship = Ship();
  Surface target(TargetWidth, TargetHeight);
  for (auto _ : state) {
    DrawPictureRotatedAlpha(target, ship, {X, Y, 30, 30, 0.5, 0.5, angle}, Alpha, false);
    benchmark::ClobberMemory();
  }
}

// The same pixels (keyed ones at alpha 0) as a texture of SDL's software renderer.
void DrawWithSdl(benchmark::State& state, int angle) {
  // SDL wraps these pixels without copying them, so the picture must outlive the sprite surface.
  LoadedPicture ship = Ship();
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, TargetWidth, TargetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(
      ship.Pixels.data(), ship.Width, ship.Height, 32, ship.Width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* texture =
      renderer && sprite ? SDL_CreateTextureFromSurface(renderer, sprite) : nullptr;
  // Each step is tried only if the ones before it succeeded, so a missing texture stands for any
  // failure.
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, Alpha);
    // SDL wants the top left corner where our blit gets the centre: 320 - 15 = 305 and 240 - 15 =
    // 225 for a 30 x 30 sprite.
    const SDL_Rect where{X - ship.Width / 2, Y - ship.Height / 2, ship.Width, ship.Height};
    // 64 becomes 90 degrees and 32 becomes 45.
    const double degrees = angle * 360.0 / 256;
    for (auto _ : state) {
      SDL_RenderCopyEx(renderer, texture, nullptr, &where, degrees, nullptr, SDL_FLIP_NONE);
      SDL_RenderFlush(renderer);  // the renderer batches; draw now
      benchmark::ClobberMemory();
    }
  }
  // Users go before what they use: the texture before its renderer, the renderer before the
  // surface it draws on.
  if (texture) SDL_DestroyTexture(texture);
  if (sprite) SDL_FreeSurface(sprite);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
}

}  // namespace

std::vector<SpriteTurn> RegisterSpriteDraws() {
  // The game turns sprites by quarter turns only; an odd angle shows the sampling walk.
  const std::vector<SpriteTurn> turns = {{"quarter turn", 64}, {"odd turn 45 degrees", 32}};
  for (const SpriteTurn& turn : turns) {
    benchmark::RegisterBenchmark(("sprite ours " + turn.Name).c_str(), DrawOurs, turn.Angle);
    benchmark::RegisterBenchmark(("sprite sdl " + turn.Name).c_str(), DrawWithSdl, turn.Angle);
  }
  return turns;
}

}  // namespace tyrdysh
