// A long, hostile session: random key snapshots, window sizes from 1 x 1 to
// 2048 x 1536, and random toolbar and dialog actions through the handlers,
// with every ship and difficulty; the game state's invariants are checked
// after every frame. Usage: soak [frames] [seed]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "shell/shell_fixture.h"

namespace tyrdysh {
namespace {

// Every random choice made here draws from the one generator, Dice, so adding, dropping or
// reordering a Roll shifts all later choices for the same seed.
struct Soak {
  ShellFixture App;
  std::mt19937 Dice;
  bool GameStarted = false;
  long Frame = 0;
  std::int32_t HighestLevel = 0;

  // The key callback holds this object's address, so a Soak has to stay where it was built and
  // must not be copied or moved.
  explicit Soak(unsigned seed) : Dice(seed) {
    App.Area.KeysForFrame = [this](int) { return RandomKeys(); };
  }

  // Gives 0 to n - 1, both ends included; n must be at least 1, since the distribution needs its
  // lower bound no greater than its upper.
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Dice); }

  // Arrow keys and space most of the time, D now and then, and stray codes.
  std::set<int> RandomKeys() {
    std::set<int> keys;
    for (int code : {VkLeft, VkUp, VkRight, VkDown})
      if (Roll(6) == 0) keys.insert(code);
    if (Roll(2) == 0) keys.insert(VkSpace);
    if (Roll(20) == 0) keys.insert(VkD);
    // Yields -20 to 279, so negative codes and codes above 255 also reach the key set.
    if (Roll(50) == 0) keys.insert(Roll(300) - 20);
    return keys;
  }

  std::string RandomComboText() {
    static const char* const texts[] = {"400x300", "512x384", "640x480", "800x600",
                                        "1024x768", "1024X768", " 640x480", "640 x 480",
                                        "640х480", "", "\xff\xfe", "99999999x99999999"};
    // Three times in four a listed text is used; otherwise 0 to 299 bytes of any value, NUL
    // included.
    if (Roll(4) != 0) return texts[Roll(std::size(texts))];
    std::string junk(static_cast<std::size_t>(Roll(300)), '\0');
    for (char& c : junk) c = static_cast<char>(Roll(256));
    return junk;
  }

  void ResizeBySystem() {
    WindowBounds b = App.Host.Bounds();
    if (Roll(10) == 0) {
      // A system may hand us a client area of 1 x 1 (under the toolbar, when framed).
      b.Width = 1 + FakeHost::BorderWidth;
      b.Height = 1 + FakeHost::BorderHeight + Form1::ToolBarHeight;
    } else {
      // Roll leaves out its own n, so the + 1 lets the outer width reach 2048 and, below, the
      // outer height 1536.
      b.Width = 400 + Roll(2048 - 400 + 1);
      b.Height = 350 + Roll(1536 - 350 + 1);
    }
    App.Host.SetBounds(b);
  }

  void ActBetweenFrames() {
    // Fourteen of the 3000 values do something, so about one frame in 214 has an action, and
    // paired cases come up twice as often as single ones.
    switch (Roll(3000)) {
      case 0: App.Main.ToolButton1Click(); break;
      case 1: App.Main.ToolButton2Click(); break;
      case 2: App.Main.ToolButton3Click(); break;
      case 3:
        // Rolled again before each click, so a refusal lasts at most until the next time this case
        // comes up.
        App.Host.RefuseModes = Roll(4) == 0;
        App.Main.ToolButton5Click();
        break;
      case 4: case 5: ResizeBySystem(); break;
      case 6: case 7:
        App.NewGame.Panel1.Check(1 + Roll(5));
        App.NewGame.FlatListBox1.Select(Roll(3));
        App.NewGame.Show();
        App.NewGame.Button1Click();
        GameStarted = true;
        break;
      case 8: case 9: App.Settings.ComboBox1.Text = RandomComboText(); break;
      case 10: App.Settings.BitCountButtons.Check(1 + Roll(3)); break;
      case 11:
        // Up to 1199 steps each way is more than the whole 1..1000 range, so long runs press
        // against both limits.
        for (int n = Roll(1200); n > 0; --n) App.Settings.SpinEdit1.StepUp();
        for (int n = Roll(1200); n > 0; --n) App.Settings.SpinEdit1.StepDown();
        break;
      case 12: case 13: App.Settings.BitBtn1Click(App.Main); break;
      default: break;
    }
  }

  // Stops at the first broken rule with exit status 1; the frame number and the seed together
  // locate it.
  void Fail(const char* what) {
    std::fprintf(stderr, "frame %ld: invariant broken: %s\n", Frame, what);
    std::exit(1);
  }
  void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
  }

  void CheckInvariants() {
    const GameState& s = App.TheGame.State;
    // Only the upper end is tested, so Story has to keep the highest value of the four screens.
    Check(s.GameMode <= Story, "GameMode is one of the four screens");
    Check(s.StarsPerLayer >= 1 && s.StarsPerLayer <= 1000, "1 <= StarsPerLayer <= 1000");
    Check(s.ScrollPos >= 0 && s.ScrollPos <= 650, "0 <= ScrollPos <= 650");
    Check(s.TitleSlide >= 1 && s.TitleSlide <= 100, "1 <= TitleSlide <= 100");
    Check(App.Settings.SpinEdit1.Value() >= 1 && App.Settings.SpinEdit1.Value() <= 1000,
          "the spin edit stays within 1..1000");
    const int w = App.Area.W, h = App.Area.H;
    for (int i = 1; i <= StarSlotCount; ++i) {
      const StarSlot& st = s.Stars[i];
      for (auto [x, y] : {std::pair{st.X1, st.Y1}, {st.X2, st.Y2}, {st.X3, st.Y3}}) {
        // The max keeps coordinate 0 allowed when a side is 0: with w = 0, x may be -1 or 0, while
        // w = 640 allows -1 to 639.
        Check(x >= -1 && x < std::max(w, 1) && y >= 0 && y < std::max(h, 1),
              "every star lies in the drawing area (a drifting star reaches -1)");
      }
    }
    for (int i = 1; i <= EnemySlotCount; ++i) {
      const EnemyRec& e = s.Enemies[i];
      Check(e.ExplodeFrame >= 0 && e.ExplodeFrame <= 18, "0 <= ExplodeFrame <= 18");
      Check(!e.Exploding || e.Active, "an exploding enemy is active");
      Check(!e.Active || (e.Kind >= 1 && e.Kind <= 5), "a live enemy has a kind of 1..5");
      Check(e.Direction >= 0 && e.Direction <= 4, "an enemy heading is 0..4");
    }
    for (int i = 1; i <= ShotSlotCount; ++i) {
      const ShotRec& shot = s.Shots[i];
      Check(!shot.Active || (shot.Speed == 10 && shot.Alpha == 100), "a projectile flies at 10");
    }
    // The ranges below are checked only after ActBetweenFrames has started a first game; the flag
    // is never cleared.
    if (!GameStarted) return;
    Check(s.ReloadCount >= 0 && s.ReloadCount <= s.ReloadFrames, "0 <= ReloadCount <= ReloadFrames");
    Check(s.ShieldTimer >= 1 && s.ShieldTimer <= 255, "1 <= ShieldTimer <= 255");
    Check(s.DeathFrame >= 0 && s.DeathFrame <= 18, "0 <= DeathFrame <= 18");
    Check(s.Level >= 1 && s.Level <= 51, "1 <= Level <= 51");
    Check(s.ShipType >= 1 && s.ShipType <= 3, "ShipType is 1..3");
    Check(s.Lives >= 1 && s.Lives <= 5, "1 <= Lives <= 5");
  }

  // The counter is a member so that Fail can report it. Invariants are checked even when the
  // display is down, which covers the effects of actions alone.
  void Run(long frames) {
    for (Frame = 1; Frame <= frames; ++Frame) {
      ActBetweenFrames();
      // While the display is down no frame runs.
      if (App.Main.DisplayRunning()) App.TheGame.DXTimerTimer();
      CheckInvariants();
      HighestLevel = std::max(HighestLevel, App.TheGame.State.Level);
    }
  }
};

}  // namespace
}  // namespace tyrdysh

// Text that is not a number reads as 0; a frame count of 0 or less skips the loop and still
// returns 0.
int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 1000000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
  tyrdysh::Soak soak(seed);
  soak.Run(frames);
  const tyrdysh::GameState& s = soak.App.TheGame.State;
  std::printf("soak: %ld frames, seed %u, highest level %d, last score %d\n", frames, seed,
              soak.HighestLevel, s.Score);
  return 0;
}
