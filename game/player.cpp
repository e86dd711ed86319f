// The player's ship: steering, travel, shield, drawing, enemy contact and death.
#include <string>

#include "game.h"
#include "wrap.h"

namespace tyrdysh {

namespace {

constexpr std::int32_t LastDeathFrame = 18;

// Tested in this order, each held key overwriting the last: down wins over all.
struct SteeringKey {
  int Code;
  std::int32_t Dir;
};
constexpr SteeringKey SteeringKeys[] = {
    {VkLeft, DirLeft}, {VkRight, DirRight}, {VkUp, DirUp}, {VkDown, DirDown}};

}  // namespace

void Game::SteerPlayer() {
  for (const SteeringKey& key : SteeringKeys) {
    if (Out.KeyDown(key.Code)) State.PlayerDir = key.Dir;
  }
}

// The edge is tested before the step and the step is never cut short, so the
// centre may end up to PlayerSpeed - 1 pixels beyond an edge.
void Game::MovePlayer() {
  if (State.PlayerDying) return;
  GameState& s = State;
  switch (s.PlayerDir) {
    case DirUp:
      if (s.PlayerY > 0) s.PlayerY = WrapSub(s.PlayerY, s.PlayerSpeed);
      break;
    case DirRight:
      if (s.PlayerX < W()) s.PlayerX = WrapAdd(s.PlayerX, s.PlayerSpeed);
      break;
    case DirDown:
      if (s.PlayerY < H()) s.PlayerY = WrapAdd(s.PlayerY, s.PlayerSpeed);
      break;
    case DirLeft:
      if (s.PlayerX > 0) s.PlayerX = WrapSub(s.PlayerX, s.PlayerSpeed);
      break;
    default:
      break;
  }
}

void Game::CountDownShield() {
  if (State.ShieldTimer > 1) --State.ShieldTimer;
}

void Game::DrawPlayer() {
  if (State.ShipType < 1 || State.ShipType > 3) return;
  // Faded in from alpha 128 while the shield lasts.
  Out.DrawPictureRotatedAlpha(PictureList::SpriteList, State.ShipType - 1, State.PlayerX,
                              State.PlayerY, SpriteSize, SpriteSize, 0.5, 0.5,
                              (State.PlayerDir - 1) * 64, 255 - State.ShieldTimer / 2);
}

void Game::AdvanceDeath() {
  GameState& s = State;
  if (s.DeathFrame < LastDeathFrame) {
    ++s.DeathFrame;
  } else {
    s.PlayerX = 0;
    s.PlayerY = 0;
    s.ShieldTimer = FullShield;
    s.Energy = s.RespawnEnergy;
    s.DeathFrame = 0;
    s.PlayerDying = false;
    // The life being lost is still counted in the message.
    s.MessageText = "Осталось " + std::to_string(s.Lives) + " жизней";
    if (s.Lives > 1) {
      --s.Lives;
    } else {
      s.MessageText = "КАПУТ!!!!!!!Очки:" + std::to_string(s.Score);
      s.GameMode = Title;
    }
  }
  // Its top-left corner on the ship's centre, so it shows below and right of the ship.
  DrawExplosion(s.PlayerX, s.PlayerY, s.DeathFrame);
}

void Game::ApplyEnemyContact(std::int32_t kind) {
  GameState& s = State;
  if (s.PlayerDying || s.ShieldTimer != 1) return;
  if (s.Energy > 1) {
    // Energy may go below zero; the death comes at the next contact.
    s.Energy = WrapSub(s.Energy, WrapAdd(kind, 1));
    return;
  }
  Out.PlaySound(SoundExplosion);
  s.PlayerDying = true;
  s.DeathFrame = 0;
  s.MessageText = "Кажется, у тебя проблемы...";
}

}  // namespace tyrdysh
