// What differs between the systems the program runs on, behind one small
// interface. Each system has its own file (system_<name>.cpp), chosen by the
// build, and the desktop systems share system_desktop.cpp; nothing else in the
// program asks which system it is on.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog_placement.h"
#include "display_modes.h"
#include "ui/command.h"

struct SDL_Renderer;
struct SDL_Window;

namespace tyrdysh::host_system {

// Before SDL starts: the environment the program needs from the system.
void PrepareEnvironment();
// Ends the program with `status` once its own teardown is done (SDL has quit).
// As std::exit: the program's own static objects are destroyed and its output
// flushed; on Windows the process then ends at once, before the system's own
// teardown of its libraries.
[[noreturn]] void EndProgram(int status);
// From now on the system's own requests to quit (signals and the like) are noted.
void WatchQuitRequests();
bool QuitRequested();
// SDL's window flags the system's windows need beside the program's own (on
// Wayland: a buffer at the screen's density, not one the compositor enlarges).
std::uint32_t WindowFlags();
// The desktop's scale where the window stands: its dots per inch over 96, or
// the like (1 where the system shows the window at the design's size itself:
// a browser's page, Wayland).
double DesktopScale(SDL_Window* window);
// After the renderer lost its device (SDL_RENDER_DEVICE_RESET), its textures
// freed: the renderer to make them again on. On the desktop the same one
// (Direct3D's reset keeps it); in a browser, whose restored WebGL context has
// none of the renderer's shaders and buffers, a new one for the window, the
// old one freed. Nothing where none can be made.
SDL_Renderer* RenewRenderer(SDL_Window* window, SDL_Renderer* renderer);
// Once the window exists: the system fills area the window gains by a resize in
// the display's black, not its own colour, before the program draws there; and
// where it shows the window through another (Wine: an X window, whose window
// manager was never told the minimum), that one keeps the window's size.
void PrepareWindow(SDL_Window* window);
// Calls pass() until it returns false: a plain loop on the desktop; on the web
// one pass per animation frame, at most 85 a second, and it never returns.
void RunLoop(const std::function<bool()>& pass);
// Whether RunLoop's passes come at the display's frames, so the frames need no
// pacing of the program's own (the web); on the desktop the platform paces them.
bool LoopPacesFrames();
// Whether the sound starts only once the first picture is shown (the web: a
// page plays nothing before the player's first gesture anyway, and opening the
// browser's audio and converting the sounds to its rate would hold the first
// picture back) rather than with the program (the desktop).
bool SoundAfterFirstFrame();

// Shows the program's one window (on the web the page's resize handle sizes it from then on).
void ShowWindow(SDL_Window* window);
// Whether the window has the keyboard (on the web: the game's canvas itself).
bool HasKeyboard(SDL_Window* window);
// The game's keys (by virtual-key code) that the system's on-screen controls
// hold now: the web page's on a touch screen; none on the desktop.
std::bitset<256> OnScreenKeys();
// The toolbar's commands pressed on the system's own controls since the last
// pass: the web page's buttons on a touch screen; none on the desktop.
std::vector<Command> TakeOnScreenCommands();
// How to find the program's controls as last laid out, by name in design
// pixels, for a page asked where they are: on the web the page's
// tyrdysh_controls(), with which its tests and tools find a control by name;
// nothing asks on the desktop.
void AnswerControlQueries(std::function<NamedRects()> controls);
// Whether a dialog's text field has the keyboard now: where the keyboard is one
// on the screen (a phone's) it shows while one has; nothing on the desktop.
void WantText(bool wanted);
// Where fingers work the dialogs (the web page on a touch screen alone): the
// page pixels one design pixel of the window's picture shows as, so that the
// dialogs can be laid out for fingers; nothing where a mouse does (the desktop).
std::optional<double> FingerScale();
// Sleeps until the system has an event for the program (an inactive pass has
// nothing else to do). Where the system drives the loop itself, returns at once.
void WaitForEvent();

// Full screen as the system has it. On the desktop the screen really takes the
// mode; in a browser the window's picture is scaled to the screen with square
// pixels, the screen keeping its own mode, so every mode the game offers is had.
// FullScreenModes gives the modes full screen can show.
std::vector<DisplayMode> FullScreenModes(SDL_Window* window);
// Shows the window in full screen at `mode`, one of those: gives the mode the
// screen shows, or nothing when the system refused.
std::optional<DisplayMode> EnterFullScreen(SDL_Window* window, const DisplayMode& mode);
// Ends full screen; nothing happens where it is not on.
void LeaveFullScreen(SDL_Window* window);
// Whether the program keeps its window to the screen's work area: on the
// desktop; a page scrolls, and sizes its canvas itself.
bool KeepsToWorkArea();
// Asked while in full screen: whether the system ended it itself once it had
// shown it (a browser's Escape).
bool FullScreenEndedBySystem();

}  // namespace tyrdysh::host_system
