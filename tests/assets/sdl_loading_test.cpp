// The files load through SDL the way the platform loads them: palettes kept,
// icon alpha kept, sounds in their own formats.
#include <gtest/gtest.h>

#include <SDL.h>

#include "asset_tables.h"
#include "embedded.h"

namespace {

using namespace tyrdysh;

// Loads the embedded files from memory through SDL and compares what comes out with the index
// tables. Load passes 1 so that SDL closes the memory stream itself; it returns null on failure,
// and otherwise the caller must free the surface.
SDL_Surface* Load(const EmbeddedFile& f) {
  return SDL_LoadBMP_RW(SDL_RWFromConstMem(f.Data, static_cast<int>(f.Size)), 1);
}

TEST(SdlLoading, SpritesKeepTheirSizeAndPalette) {
  for (std::size_t i = 0; i < SpriteListTable.size(); ++i) {
    SDL_Surface* s = Load(SpriteFiles()[i]);
    ASSERT_NE(s, nullptr) << SpriteFiles()[i].Name << ": " << SDL_GetError();
    EXPECT_EQ(s->w, SpriteListTable[i].Width);
    EXPECT_EQ(s->h, SpriteListTable[i].Height);
    EXPECT_EQ(s->format->BitsPerPixel, SpriteListTable[i].BitsPerPixel);
    // A palette must be there for 8-bit sprites and must be absent for the others.
    EXPECT_EQ(s->format->palette != nullptr, SpriteListTable[i].BitsPerPixel == 8);
    SDL_FreeSurface(s);
  }
}

TEST(SdlLoading, IconsKeepTheirSeeThroughPixels) {
  for (auto set : {ToolIconFiles(), WindowIconFiles()})
    for (const EmbeddedFile& f : set) {
      SDL_Surface* s = Load(f);
      ASSERT_NE(s, nullptr) << f.Name << ": " << SDL_GetError();
      EXPECT_NE(s->format->Amask, 0u) << f.Name;
      // Converting to one known layout puts alpha in the top byte, whatever masks the file has.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      ASSERT_NE(argb, nullptr);
      int clear = 0, opaque = 0;
      for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
          // The pitch counts bytes, hence the division by 4 to step in whole pixels.
          const auto* row = static_cast<const Uint32*>(argb->pixels) + y * argb->pitch / 4;
          const Uint32 alpha = row[x] >> 24;
          clear += alpha == 0;
          opaque += alpha == 255;
        }
      EXPECT_EQ(clear + opaque, argb->w * argb->h) << f.Name;
      // The star-field button is a full square; every other icon is a shape.
      if (f.Name != ToolIconFiles()[0].Name) {
        EXPECT_GT(clear, 0) << f.Name;
      }
      SDL_FreeSurface(argb);
      SDL_FreeSurface(s);
    }
}

TEST(SdlLoading, SoundsDecodeInTheirTableFormats) {
  for (std::size_t i = 0; i < WaveListTable.size(); ++i) {
    const EmbeddedFile& f = WaveFiles()[i];
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(f.Data, static_cast<int>(f.Size)), 1, &format, &buffer, &length),
              nullptr)
        << f.Name << ": " << SDL_GetError();
    const SoundInfo& row = WaveListTable[i];
    EXPECT_EQ(format.freq, row.SampleRate);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, row.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB);
    // The length is in bytes: 1000 samples of 16 bits make 2000.
    EXPECT_EQ(length, static_cast<Uint32>(row.SampleCount * row.BitsPerSample / 8));
    // SDL allocated the buffer, so SDL must free it.
    SDL_FreeWAV(buffer);
  }
}

}  // namespace
