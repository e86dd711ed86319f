// The one record of the whole game: every field, with its first value.
// Tables are indexed from 1 and walked upwards.
#pragma once

#include <cstdint>
#include <string>

#include "table.h"

namespace tyrdysh {

enum GameModeValue : std::uint8_t { Title = 0, Playing = 1, Credits = 2, Story = 3 };

// Headings of the ship, enemies and projectiles; any other value means no movement.
inline constexpr std::int32_t DirUp = 1, DirRight = 2, DirDown = 3, DirLeft = 4;

inline constexpr char BannerText[] = "Тырдыш II - лучшая космическая аркадка в мире!!!!";

struct StarSlot {
  std::int32_t X1 = 0, Y1 = 0;  // layer 1, slowest
  std::int32_t X2 = 0, Y2 = 0;  // layer 2
  std::int32_t X3 = 0, Y3 = 0;  // layer 3, fastest
  bool operator==(const StarSlot&) const = default;
};

struct EnemyRec {
  std::int32_t X = 0;  // centre
  std::int32_t Y = 0;
  std::int32_t Kind = 0;          // 1..5: step, damage Kind + 1, score factor, sprite
  std::int32_t ExplodeFrame = 0;  // 0..18
  std::int32_t Direction = 0;     // 0 in a slot that has never turned
  std::int32_t TurnTimer = 0;     // frames since the last turn; 200 forces one
  bool Exploding = false;
  bool Active = false;
  bool operator==(const EnemyRec&) const = default;
};

struct ShotRec {
  std::int32_t X = 0;  // centre
  std::int32_t Y = 0;
  std::int32_t Alpha = 0;
  std::int32_t Direction = 0;
  std::int32_t Speed = 0;
  std::int32_t Kills = 0;
  bool Active = false;
  bool operator==(const ShotRec&) const = default;
};

inline constexpr int StarSlotCount = 1000;
inline constexpr int EnemySlotCount = 100;
inline constexpr int ShotSlotCount = 800;

struct GameState {
  std::uint8_t GameMode = Title;
  std::uint8_t TitleSlide = 0;  // FormCreate sets 100
  std::string MessageText;      // UTF-8; every character lies in code page 1251
  std::int32_t StarsPerLayer = 0;
  Table1<StarSlot, StarSlotCount> Stars;
  std::int32_t RayX = 0;
  std::int32_t RayY = 0;
  std::int32_t MissCount = 0;
  std::int32_t HitCount = 0;
  std::int32_t ScrollPos = 0;
  std::int32_t Level = 0;
  std::int32_t PlayerX = 0;
  std::int32_t PlayerY = 0;
  std::int32_t ShipType = 0;
  std::int32_t ReloadCount = 0;
  std::int32_t DeathFrame = 0;
  std::int32_t PlayerSpeed = 0;
  std::int32_t PlayerDir = 0;
  std::int32_t Energy = 0;
  std::int32_t RespawnEnergy = 0;
  std::int32_t Score = 0;
  std::int32_t Lives = 0;
  std::int32_t ShieldTimer = 0;
  std::int32_t ReloadFrames = 0;
  bool PlayerDying = false;
  Table1<EnemyRec, EnemySlotCount> Enemies;
  Table1<ShotRec, ShotSlotCount> Shots;

  bool operator==(const GameState&) const = default;
};

// The constant text tables of the two scrollers.
inline constexpr int StoryLineCount = 9;
inline constexpr int CreditLineCount = 20;
extern const Table1<const char*, StoryLineCount> StoryLines;
extern const Table1<const char*, CreditLineCount> CreditLines;

}  // namespace tyrdysh
