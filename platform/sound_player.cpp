/*
 * Decodes all sounds up front into chunks indexed like the files, then plays them on whichever
 * mixer channel is free.
 */
#include "sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace tyrdysh {

namespace {
constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;
}  // namespace

SoundPlayer::SoundPlayer(std::span<const EmbeddedFile> waves) {
  audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  open_ = audioInit_ && Mix_OpenAudio(OutputRate, AUDIO_S16SYS, OutputChannels, BufferFrames) == 0;
  if (!open_) return;
  // A failed decode still adds its null, keeping later indices in step with the files.
  for (const EmbeddedFile& wave : waves)
    chunks_.push_back(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.Data, static_cast<int>(wave.Size)), 1));
}

SoundPlayer::~SoundPlayer() {
  if (open_) {
    // Playback stops before the chunks it reads are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
  }
  // Tracked apart from open_, as the subsystem may start though the device fails to open.
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::Play(int index) {
  if (!open_ || index < 0 || static_cast<std::size_t>(index) >= chunks_.size()) return;
  Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(index)];
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) != -1) return;
  // Every channel busy: double them (the mixer keeps the playing ones) and retry.
  const int channels = Mix_AllocateChannels(-1);
  if (channels <= 0) return;
  Mix_AllocateChannels(2 * channels);
  Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace tyrdysh
