// What the running program shows of itself to its scripted test build: each
// pass of the loop and each picture before it is shown. The shipped program
// links probe_none.cpp, which does nothing; the scripted build links its
// script player in that file's place (tests/scripted), so the shipped program
// holds none of it.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace tyrdysh {

class SdlPlatform;
struct ClientArea;

class Game;
class Form1;
class Form2;
class Form3;
class ShellUi;

struct ProgramView {
  SDL_Window* Window;
  SDL_Renderer* Renderer;
  const SdlPlatform& Platform;
  const ClientArea& Area;  // the window's pixels against the design's
  Game& Core;  // the game itself
  const Form1& Main;
  const Form3& NewGame;
  const Form2& Settings;
  const ShellUi& Ui;
};

namespace probe {
// Before SDL starts, with no window yet: the scripted build answers its list
// of scenarios there (and ends), so that the tests can be registered from it
// with no display.
void BeforeStart();
// At the start of every pass of the message loop, before its events are read.
void StartPass(const ProgramView& program);
// Each picture, drawn whole (game, toolbar and dialogs) and scaled to the
// window, before it is shown.
void BeforePresent(const ProgramView& program);
}  // namespace probe

}  // namespace tyrdysh
