// Sound on SDL's dummy audio driver, which plays in silence while the mixer's
// post-mix hook sees what is heard; an unknown driver fails to open.
#include "sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace tyrdysh {
namespace {

void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& b, unsigned v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// A mono 16-bit RIFF wave holding one constant level, so copies add up visibly.
std::vector<unsigned char> ConstantWave(int rate, int samples, std::int16_t level) {
  std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
  Put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  Put32(b, 16), Put16(b, 1), Put16(b, 1), Put32(b, rate), Put32(b, rate * 2), Put16(b, 2),
      Put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
  Put32(b, samples * 2);
  for (int i = 0; i < samples; ++i) Put16(b, static_cast<std::uint16_t>(level));
  return b;
}

class SoundPlayerTest : public testing::Test {
 protected:
  // SDL's own environment calls work on every system; empty counts as unset.
  void UseDriver(const char* name) { SDL_setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "", 1); }
};

constexpr std::int16_t Level = 6000;

// What the mixer hands the device, seen from its post-mix hook on the audio
// thread, buffer by buffer. At a given count of mixed frames the hook itself
// plays the sound again, so the copies overlap by a number of frames, not by
// how soon the test's own thread gets to run.
struct MixRecorder {
  SoundPlayer* player = nullptr;
  int channels = 0;
  long secondPlayAt = 0;  // frames since the first copy was first heard
  long frames = 0;
  double total = 0;
  long doubled = 0;  // samples at more than one copy's level
  std::atomic<bool> secondPlayed = false;

  static void Hook(void* self, Uint8* stream, int bytes) {
    auto& r = *static_cast<MixRecorder*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(std::int16_t));
    for (int i = 0; i < count; ++i) {
      r.total += samples[i];
      r.doubled += samples[i] > Level * 3 / 2;
    }
    if (r.total > 0) r.frames += count / r.channels;
    if (!r.secondPlayed && r.frames >= r.secondPlayAt) {
      r.player->Play(0);
      r.secondPlayed = true;
    }
  }
};

TEST_F(SoundPlayerTest, OverlappingPlaysOfOneSoundAreBothHeard) {
  UseDriver("dummy");
  const auto wave = ConstantWave(16000, 8000, Level);  // half a second
  const EmbeddedFile waves[] = {{"constant.wav", wave.data(), wave.size()}};
  int rate = 0, channels = 0;
  MixRecorder mix;
  {
    SoundPlayer player(waves);
    ASSERT_TRUE(player.Audible());
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    mix.player = &player;
    mix.channels = channels;
    mix.secondPlayAt = rate * 3 / 20;  // 0.15 s into the first copy
    Mix_SetPostMix(MixRecorder::Hook, &mix);
    player.Play(0);
    // Waits for the state, whatever the time: both copies played out.
    while (!mix.secondPlayed || Mix_Playing(-1) > 0) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
  }

  // Both copies whole: twice the signal of one copy in all ...
  const double oneCopy = double(Level) * 0.5 * rate * channels;
  EXPECT_NEAR(mix.total / oneCopy, 2.0, 0.1);
  // ... and for a while both at once: the first copy went on under the second.
  EXPECT_GT(mix.doubled, 0.1 * rate * channels);
}

TEST_F(SoundPlayerTest, PlaysMoreCopiesThanTheMixerHasChannels) {
  UseDriver("dummy");
  const auto wave = ConstantWave(16000, 32000, Level);  // two seconds
  const EmbeddedFile waves[] = {{"constant.wav", wave.data(), wave.size()}};
  SoundPlayer player(waves);
  ASSERT_TRUE(player.Audible());
  const int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < 3 * channels + 1; ++i) player.Play(0);
  EXPECT_EQ(Mix_Playing(-1), 3 * channels + 1);
}

TEST_F(SoundPlayerTest, SilentWithoutAnAudioDevice) {
  UseDriver("no-such-driver");
  const auto wave = ConstantWave(16000, 100, Level);
  const EmbeddedFile waves[] = {{"constant.wav", wave.data(), wave.size()}};
  SoundPlayer player(waves);
  EXPECT_FALSE(player.Audible());
  for (int i : {0, 0, 1, 3, -1, 100}) player.Play(i);  // nothing, and no crash
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SoundPlayerTest, UndecodableOrMissingSoundStaysSilent) {
  UseDriver("dummy");
  const unsigned char junk[] = {'R', 'I', 'F', 'F', 0};
  const auto wave = ConstantWave(16000, 16000, Level);
  const EmbeddedFile waves[] = {{"junk.wav", junk, sizeof junk},
                                {"good.wav", wave.data(), wave.size()}};
  SoundPlayer player(waves);
  ASSERT_TRUE(player.Audible());
  for (int i : {0, 2, -1}) player.Play(i);
  EXPECT_EQ(Mix_Playing(-1), 0);
  player.Play(1);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundPlayerTest, GameSoundsDecode) {
  UseDriver("dummy");
  SoundPlayer player(WaveFiles());
  ASSERT_TRUE(player.Audible());
  for (int i = 0; i < 4; ++i) player.Play(i);
  EXPECT_EQ(Mix_Playing(-1), 4);
}

}  // namespace
}  // namespace tyrdysh
