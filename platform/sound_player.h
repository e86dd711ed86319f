// The four sound effects on SDL2_mixer. Every play is a fresh copy on its own
// channel; without an audio device the player stays silent.
#pragma once

#include <span>
#include <vector>

#include "embedded.h"

struct Mix_Chunk;

namespace tyrdysh {

class SoundPlayer {
 public:
  // Opens the audio device and decodes the WAV files; a failure of either leaves
  // the player (or that one sound) silent.
  explicit SoundPlayer(std::span<const EmbeddedFile> waves);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool Audible() const { return open_; }
  // Starts sound `index` from its beginning; copies already playing go on.
  void Play(int index);

 private:
  bool audioInit_ = false;
  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace tyrdysh
