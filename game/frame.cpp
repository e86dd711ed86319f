// The frame procedure: the fixed order of one frame and of the play steps.
#include "game.h"

namespace tyrdysh {

void Game::DXTimerTimer() {
  Out.FillSurface(0);
  Out.UpdateInput();
  switch (State.GameMode) {
    case Title: UpdateTitle(); break;
    case Playing: RunPlaySteps(); break;
    case Credits:
    case Story: UpdateScroller(); break;
    default: break;
  }
  const std::int32_t accuracy = ComputeAccuracy();
  SetTextStyle();
  if (State.GameMode == Playing) DrawHud(accuracy);  // read again: a play step may have left Playing
  DrawMessageLine();
  Out.ReleaseCanvas();
  Out.PresentFrame();
}

void Game::RunPlaySteps() {
  CheckLevelComplete();
  UpdateStars();
  SteerPlayer();
  MovePlayer();
  ReloadAndFire();
  UpdateShots();
  CountDownShield();
  if (!State.PlayerDying) DrawPlayer(); else AdvanceDeath();
  UpdateEnemies();
}

}  // namespace tyrdysh
