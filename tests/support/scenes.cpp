/*
 * Fills a Game's state directly, so a frame can be measured without playing up to it. SetUpScene
 * scatters the stars, has StartGame and LaunchShots build the two play scenes, then centres the
 * ship in every scene. Shot positions come from the game's own Random, so they depend on its state
 * at the call.
 */
#include "scenes.h"

#include "ships.h"

namespace tyrdysh {

namespace {

constexpr int BlasterShip = 2;
constexpr std::int32_t ShotAlpha = 100, ShotSpeed = 10;

void StartGame(Game& game, std::int32_t level) {
  GameState& s = game.State;
  const ShipChoice& ship = Ships[BlasterShip];
  s.ShipType = ship.ShipType;
  s.PlayerSpeed = ship.PlayerSpeed;
  s.ReloadFrames = ship.ReloadFrames;
  s.ReloadCount = 0;  // no shot leaves in the measured frame
  s.Energy = ship.Energy;
  s.RespawnEnergy = ship.RespawnEnergy;
  s.Lives = 3;
  s.GameMode = Playing;
  s.Level = level;
  game.SetUpLevel(level);
  s.Score = 123450;
  s.HitCount = 321;
  s.MissCount = 123;
}

// Projectiles spread over the area, flying in all four directions.
void LaunchShots(Game& game, int count, std::int32_t width, std::int32_t height) {
  // Slots count from 1; those past count keep what they held.
  for (int i = 1; i <= count; ++i) {
    ShotRec& shot = game.State.Shots[i];
    shot.X = game.Random(width);
    shot.Y = game.Random(height);
    // Shot 1 gets direction 2, shot 3 gets 4, and shot 4 wraps to 1.
    shot.Direction = i % 4 + 1;
    shot.Speed = ShotSpeed;
    shot.Alpha = ShotAlpha;
    shot.Active = true;
  }
}

}  // namespace

void SetUpScene(Game& game, std::int32_t w, std::int32_t h, Scene scene) {
  GameState& s = game.State;
  switch (scene) {
    case Scene::TypicalPlay:
      s.StarsPerLayer = 100;
      game.ScatterStars();
      StartGame(game, 20);
      LaunchShots(game, 4, w, h);
      s.ShieldTimer = 0;
      break;
    case Scene::HeaviestPlay:
      s.StarsPerLayer = StarSlotCount;
      game.ScatterStars();
      StartGame(game, 50);
      LaunchShots(game, ShotSlotCount, w, h);
      s.ShieldTimer = FullShield;  // the ship blended too
      for (int i = 1, n = 0; i <= EnemySlotCount; ++i) {
        EnemyRec& enemy = s.Enemies[i];
        // Inactive slots don't advance n, so every fourth active enemy explodes.
        if (!enemy.Active || ++n % 4 != 0) continue;
        enemy.Exploding = true;
        // With 25 active enemies, n runs 4, 8 up to 24, giving frames 4, 8, 12, 16, 2 and 6.
        enemy.ExplodeFrame = n % 18;
      }
      break;
    case Scene::Credits:
      s.StarsPerLayer = StarSlotCount;
      game.ScatterStars();
      s.GameMode = tyrdysh::Credits;
      s.ScrollPos = 100;  // every line on the area
      break;
  }
  s.PlayerX = w / 2;
  s.PlayerY = h / 2;
  s.PlayerDir = DirRight;
  s.MessageText = "Уровень " + std::to_string(s.Level);
}

bool HoldsDetail(Scene scene) { return scene == Scene::HeaviestPlay; }

}  // namespace tyrdysh
