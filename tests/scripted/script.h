// Scripts of the scripted test program: what to do at which frame, and what a
// capture of the picture and state must show. A frame is one picture shown;
// the first is frame 1. An action at frame N is carried out before the events
// of the pass after picture N, so picture N + 1 is the first to show its effect.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tyrdysh::script {

// The systems a scenario runs on; Outside: none, it serves a test outside
// that starts it itself. Scaled: also on desktops scaled to 200 % and 150 %
// (Linux by Xft.dpi, Wine by LogPixels). Touch: it needs a touch
// screen, which only the web's test gives (a phone's emulation: touch points
// and a coarse pointer, so the page shows its on-screen pad); a scenario of
// fingers is Web | Touch.
enum Where : unsigned {
  Outside = 0, Bare = 1, Managed = 2, Wine = 4, Web = 8, Everywhere = 15, Scaled = 16, Touch = 32
};
// Their names in the program's list (TYRDYSH_SCRIPT=list), from which the
// build and the browser test register each scenario's tests.
constexpr std::pair<Where, std::string_view> WhereNames[] = {
    {Bare, "bare"}, {Managed, "managed"}, {Wine, "wine"}, {Web, "web"}, {Scaled, "scaled"}, {Touch, "touch"}};

// A key by SDL's name ("Down", "Space", "D", "Tab"), optionally "Shift+Tab".
// Held keys repeat as a keyboard's do (after half a second, 30 times a second).
struct KeyDown { std::string Key; };
struct KeyUp { std::string Key; };
// Pressed and released `Count` times within one frame's events.
struct Taps { std::string Key; int Count = 1; };
// The left mouse button pressed on a named control's centre, released the next frame.
struct Click { std::string Control; };
// Pressed on the control's centre and held until the next MouseUp.
struct MouseDown { std::string Control; };
struct MouseUp {};
// Pressed at a point `Grab` inside the control, moved by Dx, Dy in `Frames`
// even steps, released the frame after.
struct Drag { std::string Control; int GrabX = 0, GrabY = 0, Dx = 0, Dy = 0, Frames = 10; };
// Fingers on the touch screen (a Touch scenario), each by its number, as a
// person's give them to the page: its pointer and touch events, which its
// on-screen pad and the program's canvas answer as they answer a phone's. A
// place is a control of the program by name ("new_game.start"), a key of the
// page's pad ("pad.up", "pad.down", "pad.left", "pad.right", "pad.fire",
// "pad.details"), one of the page's command buttons ("page.new_game",
// "page.settings", "page.credits", "page.full_screen"), or the game's drawing
// area ("area"); at its centre, moved by X, Y design pixels (page pixels for
// the page's own controls).
struct Place { std::string Name; int X = 0, Y = 0; };
struct FingerDown { int Finger = 1; Place At; };
// Slid to the place (where it was as the slide began) in `Frames` even steps.
struct FingerMove { int Finger = 1; Place To; int Frames = 6; };
struct FingerUp { int Finger = 1; };
// Down on the place and lifted three frames later, as a thumb taps.
struct Tap { Place At; };
// A virtual game controller plugged in or pulled out; buttons and axes by
// SDL's names ("a", "start", "dpdown", "leftx", "righttrigger").
struct PadPlug {};
struct PadUnplug {};
struct PadDown { std::string Button; };
struct PadUp { std::string Button; };
struct PadAxis { std::string Axis; int Value = 0; };
// The window's client area resized as the system would, to a size in design pixels.
struct Resize { int Width = 0, Height = 0; };
// Waits, however long it takes, until the window has lost the keyboard to
// another window and got it back (a test outside moves the focus); the later
// steps' frames count from the frame it ended at.
struct AwaitRefocus {};
// The renderer loses its device, as a Direct3D device removed or reset: every
// texture made so far is lost (drawing with it or filling it fails, as SDL's own
// Direct3D renderer then refuses it), and the renderer's event follows; with
// TargetsOnly its SDL_RENDER_TARGETS_RESET, else SDL_RENDER_DEVICE_RESET.
struct DeviceLoss { bool TargetsOnly = false; };

// From this pass on, every pass starts from the heaviest scene of the frame
// benchmark (tests/support/scenes.h), set up once at this frame, so that the
// page's frame costs can be measured on it frame after frame; D is held as a key.
struct HoldHeaviestScene {};

// What a capture shows beside the picture.
struct Observed {
  int Frame = 0;
  int WindowX = 0, WindowY = 0, WindowWidth = 0, WindowHeight = 0;  // client area, window pixels
  int DesignWidth = 0, DesignHeight = 0;                             // the same in design pixels
  int DesktopDpi = 96;  // as the test set the desktop (TYRDYSH_SCRIPT_DPI)
  int FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;  // the system's, where it reports one
  int ScreenWidth = 0, ScreenHeight = 0;
  int WorkX = 0, WorkY = 0, WorkWidth = 0, WorkHeight = 0;  // the screen's work area, as the system says
  std::string Title;
  int Mode = 0, Level = 0, Score = 0, Lives = 0, Energy = 0;
  int PlayerX = 0, PlayerY = 0, PlayerDir = 0, ShieldTimer = 0, ShipType = 0;
  int ShotsInFlight = 0;  // active projectiles
  int Hits = 0, Misses = 0;  // the game's HitCount and MissCount (a ray counts as it is fired)
  int StarsPerLayer = 0;
  bool FullScreen = false;
  bool NewGameShown = false, SettingsShown = false;
  std::string FocusedDialog;  // "new_game", "settings" or empty
  int FocusStop = -1;         // its keyboard focus: the stop in its tab order
  int Difficulty = 0, Ship = 0;  // the new-game dialog's choice (1-based)
  int SpinValue = 0;             // the settings' stars per layer, not yet applied
  int CaptionX = 0, CaptionY = 0;  // the focused dialog's caption, in design pixels
  int LostTextureUses = 0;       // draws and fills the lost textures were asked for
};

struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, rows top down
};

struct PixelBox {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// A picture as presented, with the state and the controls' places at that
// frame: as drawn, in design pixels, and as shown in the window's pixels.
struct Capture {
  Picture Shot;
  Picture Shown;
  Observed Seen;
  std::function<std::optional<PixelBox>(std::string_view)> Control;
};

// A region of the picture, named by what it shows.
struct Region {
  std::string Name;
  std::function<PixelBox(const Capture&)> Box;
};
// A colour test on 0..1 channels.
struct Colour {
  std::string Name;
  bool (*Test)(double r, double g, double b);
};

struct Bound {
  enum Kind { AtLeast, Below, Equal } Is;
  double Limit;
};
inline Bound AtLeast(double v) { return {Bound::AtLeast, v}; }
inline Bound Below(double v) { return {Bound::Below, v}; }
inline Bound Equal(double v) { return {Bound::Equal, v}; }

// The share of a region's pixels that pass a colour test; with Since, its
// growth over that earlier capture's share of the same region.
struct Share { std::string What; Region In; Colour Is; Bound Must; std::string Since = {}; };
// The number of pixels of a region that differ from an earlier capture.
struct Changed { std::string What; std::string Since; Region In; Bound Must; };
// A value of the state, or of the state against an earlier capture's.
struct State {
  std::string What;
  std::function<double(const Observed& now, const Observed& since)> Value;
  Bound Must;
  std::string Since = {};  // the earlier capture the value compares with, if any
};
// The picture as shown against the picture as drawn: every window pixel has
// the colours of the design pixels it shows, or lies between them (no blur
// beyond them); at a whole scale k each is exactly the design pixel whose k x k
// block it lies in, at any window size (the last blocks cut short); at another
// the edges between design pixels are blended (sharp-bilinear, not repeated alone).
struct Sharp { std::string What; };
using Check = std::variant<Share, Changed, State, Sharp>;

struct CaptureStep { std::string Name; std::vector<Check> Checks; };

using Action = std::variant<KeyDown, KeyUp, Taps, Click, MouseDown, MouseUp, Drag, FingerDown, FingerMove,
                            FingerUp, Tap, PadPlug, PadUnplug,
                            PadDown, PadUp, PadAxis, Resize, AwaitRefocus, DeviceLoss, HoldHeaviestScene,
                            CaptureStep>;
struct Step {
  int Frame;
  Action Do;
};

struct Scenario {
  std::string Name;
  unsigned Where;
  std::vector<Step> Steps;  // in frame order; the program ends after the last
};

const std::vector<Scenario>& Scenarios();

// The device loss (device_loss.cpp, over the program's texture calls hooked at
// link time): loses every texture alive and sends the renderer's event.
void LoseDevice(bool targetsOnly);
int LostTextureUses();

}  // namespace tyrdysh::script
