// Enemy behaviour: straight runs, random and forced turns, explosions, contact.
#include <cstdlib>

#include "game.h"

namespace tyrdysh {

namespace {

constexpr int FirstEnemySprite = 2;      // item Kind + 2
constexpr int FirstExplosionSprite = 8;  // items 8..14, one per three frames
constexpr std::int32_t LastExplosionFrame = 18;
constexpr std::int32_t HeadingFrames = 50;  // the turn comes when TurnTimer has reached it
constexpr std::int32_t ForcedTurn = 200;
constexpr std::int64_t ContactReach = 15;

// One step of Kind pixels; the edge is tested before the step, so an enemy may
// overshoot by Kind - 1 and is turned in the frames after.
void MoveEnemy(EnemyRec& enemy, std::int32_t width, std::int32_t height) {
  switch (enemy.Direction) {
    case DirUp:
      if (enemy.Y > 0) enemy.Y -= enemy.Kind; else enemy.TurnTimer = ForcedTurn;
      break;
    case DirRight:
      if (enemy.X < width) enemy.X += enemy.Kind; else enemy.TurnTimer = ForcedTurn;
      break;
    case DirDown:
      if (enemy.Y < height) enemy.Y += enemy.Kind; else enemy.TurnTimer = ForcedTurn;
      break;
    case DirLeft:
      if (enemy.X > 0) enemy.X -= enemy.Kind; else enemy.TurnTimer = ForcedTurn;
      break;
    default:
      break;
  }
}

// Counts the explosion on, and frees the slot after its last counted frame.
void AdvanceExplosion(EnemyRec& enemy) {
  if (enemy.ExplodeFrame < LastExplosionFrame) {
    ++enemy.ExplodeFrame;
  } else {
    enemy.Active = false;
    enemy.Exploding = false;
    enemy.ExplodeFrame = 0;
  }
}

}  // namespace

void Game::DrawExplosion(std::int32_t x, std::int32_t y, std::int32_t frame) {
  Out.DrawPictureRotatedAlpha(PictureList::SpriteList, FirstExplosionSprite + frame / 3, x, y,
                              SpriteSize, SpriteSize, 0.0, 0.0, 0, 256 - 14 * frame);
}

void Game::UpdateEnemies() {
  for (int i = 1; i <= EnemySlotCount; ++i) {
    EnemyRec& enemy = State.Enemies[i];
    if (!enemy.Active) continue;

    // Drawn where it stood at the end of the last frame, with its last heading.
    if (!enemy.Exploding) {
      Out.DrawPictureRotated(PictureList::SpriteList, FirstEnemySprite + enemy.Kind, enemy.X,
                             enemy.Y, SpriteSize, SpriteSize, 0.5, 0.5,
                             (enemy.Direction - 1) * 64);
    }
    // The timer runs through an explosion and hands its count on to the slot's next enemy.
    if (enemy.TurnTimer >= HeadingFrames) {
      enemy.Direction = Random(4) + 1;
      enemy.TurnTimer = 0;
    } else {
      ++enemy.TurnTimer;
    }
    if (!enemy.Exploding) {
      MoveEnemy(enemy, W(), H());
    } else {
      AdvanceExplosion(enemy);
      DrawExplosion(enemy.X - SpriteSize / 2, enemy.Y - SpriteSize / 2, enemy.ExplodeFrame);
    }
    // Also in the frame whose explosion just ended: the wreck still hurts.
    if (std::abs(std::int64_t{enemy.X} - State.PlayerX) <= ContactReach &&
        std::abs(std::int64_t{enemy.Y} - State.PlayerY) <= ContactReach) {
      ApplyEnemyContact(enemy.Kind);
    }
  }
}

}  // namespace tyrdysh
