// The three weapons: the reload count and trigger, the instant rays of ships 1
// and 3, the blaster's projectiles of ship 2, and the scoring and hit/miss
// counting that goes with them.
#include <algorithm>
#include <array>
#include <cstdint>

#include "game.h"
#include "wrap.h"

namespace tyrdysh {
namespace {

inline constexpr int ShotSprite = 15;
inline constexpr std::int32_t ShotSpeed = 10, ShotAlpha = 100;
inline constexpr std::int32_t RayScoreFactor = 150, FourBarrelScoreFactor = 200;
inline constexpr std::int32_t BlasterScoreUnit = 100;

// An explosion is no target.
bool IsTarget(const EnemyRec& enemy) { return enemy.Active && !enemy.Exploding; }

// The 31 x 31 box around a live enemy, edges included.
bool IsHitAt(const EnemyRec& enemy, std::int32_t x, std::int32_t y) {
  const std::int64_t dx = std::int64_t{x} - enemy.X, dy = std::int64_t{y} - enemy.Y;
  return IsTarget(enemy) && dx >= -15 && dx <= 15 && dy >= -15 && dy <= 15;
}

void Destroy(EnemyRec& enemy) {
  enemy.Exploding = true;
  enemy.ExplodeFrame = 0;
}

bool AnyShotSlotFree(const GameState& s) {
  for (int i = 1; i <= ShotSlotCount; ++i)
    if (!s.Shots[i].Active) return true;
  return false;
}

}  // namespace

void Game::ReloadAndFire() {
  GameState& s = State;
  if (s.ReloadCount < s.ReloadFrames) {
    ++s.ReloadCount;  // the frame that reaches the limit does not fire
    return;
  }
  if (!Out.KeyDown(VkSpace)) return;
  switch (s.ShipType) {
    case 1: FireRay(SoundRay, RayScoreFactor, false); break;
    case 2: FireBlaster(); break;
    case 3: FireRay(SoundFourBarrel, FourBarrelScoreFactor, true); break;
    default: break;
  }
}

// The scan walks from the ship's centre to the edge it faces, both ends
// included; only the axis of travel is bounded.
void Game::FireRay(int fireSound, std::int32_t scoreFactor, bool firstEnemyOnly) {
  GameState& s = State;
  Out.PlaySound(fireSound);
  s.ReloadCount = 0;
  bool hit = false;

  std::int32_t dx = 0, dy = 0;
  switch (s.PlayerDir) {
    case DirUp: dy = -1; break;
    case DirRight: dx = 1; break;
    case DirDown: dy = 1; break;
    case DirLeft: dx = -1; break;
    default: break;
  }
  const auto onScanLine = [&] {
    switch (s.PlayerDir) {
      case DirUp: return s.RayY >= 0;
      case DirRight: return s.RayX <= W();
      case DirDown: return s.RayY <= H();
      case DirLeft: return s.RayX >= 0;
      default: return false;
    }
  };

  for (s.RayX = s.PlayerX, s.RayY = s.PlayerY; onScanLine(); s.RayX += dx, s.RayY += dy) {
    for (int i = 1; i <= EnemySlotCount && !(firstEnemyOnly && hit); ++i) {
      EnemyRec& enemy = s.Enemies[i];
      if (!IsHitAt(enemy, s.RayX, s.RayY)) continue;
      Destroy(enemy);
      s.Score = WrapAdd(s.Score, WrapMul(enemy.Kind, scoreFactor));
      hit = true;
    }
  }

  if (hit) {
    Out.PlaySound(SoundExplosion);  // one explosion sound however many fell
    s.HitCount = WrapAdd(s.HitCount, 1);
  } else {
    s.MissCount = WrapAdd(s.MissCount, 1);
  }
}

void Game::FireBlaster() {
  GameState& s = State;
  // With every slot in flight the search for a free one would never end: the
  // shot waits, still loaded, until a projectile leaves.
  if (!AnyShotSlotFree(s)) return;
  Out.PlaySound(SoundBlaster);
  int slot = 0;
  do slot = Random(ShotSlotCount) + 1;
  while (s.Shots[slot].Active);
  ShotRec& shot = s.Shots[slot];
  shot.X = s.PlayerX;
  shot.Y = s.PlayerY;
  shot.Direction = s.PlayerDir;
  shot.Speed = ShotSpeed;
  shot.Alpha = ShotAlpha;
  shot.Kills = 0;
  shot.Active = true;
  s.ReloadCount = 0;
}

void Game::UpdateShots() {
  GameState& s = State;
  // Only the enemies a projectile can hit, in slot order: a frame may test 800
  // projectiles, and most of the hundred slots are empty or exploding.
  std::array<int, EnemySlotCount> targets{};
  int targetCount = 0;
  for (int i = 1; i <= EnemySlotCount; ++i)
    if (IsTarget(s.Enemies[i])) targets[targetCount++] = i;
  const std::int32_t width = W(), height = H();

  for (int slot = 1; slot <= ShotSlotCount; ++slot) {
    ShotRec& shot = s.Shots[slot];
    if (!shot.Active) continue;

    // Tested where it stands before it moves; it flies on through its kills.
    for (int t = 0; t < targetCount;) {
      EnemyRec& enemy = s.Enemies[targets[t]];
      if (!IsHitAt(enemy, shot.X, shot.Y)) {
        ++t;
        continue;
      }
      Out.PlaySound(SoundExplosion);
      Destroy(enemy);
      std::copy(targets.begin() + t + 1, targets.begin() + targetCount, targets.begin() + t);
      --targetCount;
      shot.Kills = WrapAdd(shot.Kills, 1);
      const std::int32_t kindValue = WrapMul(WrapAdd(enemy.Kind, 1), BlasterScoreUnit);
      s.Score = WrapAdd(s.Score, WrapMul(WrapMul(shot.Kills, shot.Kills), kindValue));
      s.HitCount = WrapAdd(s.HitCount, 1);
    }

    switch (shot.Direction) {
      case DirUp: shot.Y -= shot.Speed; break;
      case DirRight: shot.X += shot.Speed; break;
      case DirDown: shot.Y += shot.Speed; break;
      case DirLeft: shot.X -= shot.Speed; break;
      default: break;
    }

    if (shot.X < 0 || shot.X > width || shot.Y < 0 || shot.Y > height) {
      if (shot.Kills == 0) s.MissCount = WrapAdd(s.MissCount, 1);
      shot.Active = false;
    }

    // Drawn also in the frame it leaves, at its new place; it never turns.
    Out.DrawPictureRotatedAlpha(PictureList::SpriteList, ShotSprite, shot.X, shot.Y, SpriteSize, SpriteSize,
                                0.5, 0.5, 0, shot.Alpha);
  }
}

}  // namespace tyrdysh
