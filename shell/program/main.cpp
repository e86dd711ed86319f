// Program start and the message loop: one SDL window with SDL's renderer,
// the game's platform drawing into it, the toolbar and dialogs over it, and a
// frame at every pass of the loop while the window has input focus. All of it
// works in design pixels; the window has the desktop's scale (SdlHost).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "embedded.h"
#include "game.h"
#include "main_window.h"
#include "new_game_dialog.h"
#include "probe.h"
#include "sdl_host.h"
#include "sdl_platform.h"
#include "settings_dialog.h"
#include "system.h"
#include "ui/shell_ui.h"

namespace tyrdysh {
namespace {

constexpr char AppTitle[] = "Тырдыш II";
constexpr int ClientWidth = 451, ClientHeight = 340;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

void SetWindowIcon(SDL_Window* window) {
  const auto icons = WindowIconFiles();
  if (icons.empty()) return;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> icon(
      SDL_LoadBMP_RW(SDL_RWFromConstMem(icons[0].Data, int(icons[0].Size)), 1));
  if (icon) SDL_SetWindowIcon(window, icon.get());
}

// Window events after which the system wants the window drawn again.
bool AsksForRepaint(Uint8 windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED ||
         windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SHOWN;
}

// The forms of the run, created in the order of program start.
class Application {
 public:
  Application(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window),
        renderer_(renderer),
        platform_(renderer, host_system::LoopPacesFrames() ? FramePacing::ByLoop : FramePacing::Own),
        host_(window, platform_), ui_(window, renderer, host_.Area()),
        game_(platform_), main_(game_, platform_, host_, newGame_, settings_),
        view_{window, renderer, platform_, host_.Area(), game_, main_, newGame_, settings_, ui_} {
    if (!host_system::SoundAfterFirstFrame()) platform_.StartSound();
    host_.FollowDesktopScale();
    host_.ApplyMinimumSize();
    host_.PlaceFirstWindow();
    host_.LayOut();
    main_.FormCreate();
    newGame_.FormCreate();
    platform_.SetOverlay([this] { ui_.Render(); });
    platform_.SetBeforePresent([this] { probe::BeforePresent(view_); });
  }

  ~Application() { host_.RestoreDesktopMode(); }

  void Run() {
    host_system::AnswerControlQueries([this] { return ui_.Controls(); });
    host_system::ShowWindow(window_);
    host_system::RunLoop([this] { return RunPass(); });
  }

  // The renderer drawn with last (a lost device can have replaced the first).
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  // One pass of the message loop; false once the program is to end.
  bool RunPass() {
    // In the pass after the one that showed it, so that the first picture is not held back.
    if (platform_.HasPresented()) platform_.StartSound();
    probe::StartPass(view_);
    PumpEvents();
    if (Quitting()) return false;
    if (!Active()) {
      // No frame runs and the state stands still; the window keeps its last
      // picture, drawn again only when the system asks, and the program sleeps.
      if (std::exchange(repaintAsked_, false)) {
        RunCommands(ui_.BuildFrame(newGame_, settings_));
        platform_.Repaint();
      }
      host_system::WaitForEvent();
      return true;
    }
    repaintAsked_ = false;
    // Full screen the system ended itself (Escape in a browser) ends as by the toolbar.
    if (host_.FullScreenEndedBySystem()) main_.ToolButton5Click();
    RunCommands(ui_.BuildFrame(newGame_, settings_));
    RunCommands(host_system::TakeOnScreenCommands());
    host_system::WantText(ui_.FocusedDialog() == "settings" && settings_.Keyboard.IsFocused(settings_.ComboBox1));
    platform_.SetKeysKept(ui_.KeysKeptFromGame());
    platform_.SetOnScreenKeys(host_system::OnScreenKeys());
    for (const PadButtonId& button : ui_.TakeUsedPadButtons()) platform_.WithholdPadButton(button);
    UpdatePointer();
    if (main_.DisplayRunning())
      game_.DXTimerTimer();
    else
      platform_.Repaint();  // display down after a refused mode: black under the controls
    return true;
  }

  bool Quitting() const { return quit_ || host_system::QuitRequested(); }

  bool Active() const { return host_system::HasKeyboard(window_); }

  void PumpEvents() {
    SDL_Event event;
    bool scaleMayChange = false;
    while (SDL_PollEvent(&event)) {
      ui_.ProcessEvent(event);
      if (event.type == SDL_QUIT) quit_ = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // The frame is known once the window manager has decorated the window.
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                            event.window.event == SDL_WINDOWEVENT_MOVED))
        host_.NoteFrame();
      if (event.type == SDL_WINDOWEVENT && AsksForRepaint(event.window.event)) repaintAsked_ = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        host_.KeepMinimumSize();
      // The window may have met a monitor of another scale (Windows: a new DPI).
      scaleMayChange = scaleMayChange || event.type == SDL_WINDOWEVENT || event.type == SDL_SYSWMEVENT;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) PressPadButton(event.cbutton);
      if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) RemakeTextures();
    }
    if (scaleMayChange) host_.FollowDesktopScale();
    // Every change of the size in design pixels: a new size, or full screen's scale of 1.
    if (host_.LayOut()) main_.FormResize();
  }

  // The renderer lost its device (Direct3D's device removed or reset, a
  // browser's WebGL context lost and restored): every texture made on it is
  // gone, so the game's image and the toolbar's are made again, on a new
  // renderer where the system needs one, and the window is drawn again, active
  // or not. The game's state is untouched.
  void RemakeTextures() {
    ui_.ReleaseTextures();
    platform_.ReleaseTextures();
    renderer_ = host_system::RenewRenderer(window_, renderer_);
    view_.Renderer = renderer_;
    if (!renderer_) {
      quit_ = true;  // nothing left to draw with
      return;
    }
    platform_.RemakeTextures(renderer_);
    ui_.RemakeTextures(renderer_);
    repaintAsked_ = true;
  }

  // The pad outside play: Start is the toolbar's new-game button.
  void PressPadButton(const SDL_ControllerButtonEvent& press) {
    if (press.button == SDL_CONTROLLER_BUTTON_START) main_.ToolButton1Click();
  }

  void RunCommands(const std::vector<Command>& commands) {
    for (const Command command : commands) {
      switch (command) {
        case Command::NewGame: main_.ToolButton1Click(); break;
        case Command::Settings: main_.ToolButton2Click(); break;
        case Command::Credits: main_.ToolButton3Click(); break;
        case Command::FullScreen: main_.ToolButton5Click(); break;
        case Command::StartGame: newGame_.Button1Click(); break;
        case Command::ApplySettings: settings_.BitBtn1Click(main_); break;
      }
    }
  }

  // The pointer is hidden over the drawing area, shown over the toolbar and dialogs.
  void UpdatePointer() {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const int designY = host_.Area().ToDesign(x, y).second;
    const bool overArea = SDL_GetMouseFocus() == window_ && designY >= Form1::ToolBarHeight &&
                          !ui_.PointerOverControls();
    const int wanted = overArea ? SDL_DISABLE : SDL_ENABLE;
    if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SdlPlatform platform_;
  SdlHost host_;
  ShellUi ui_;
  Game game_;
  Form3 newGame_{game_};
  Form2 settings_;
  Form1 main_;
  ProgramView view_;
  bool quit_ = false;
  bool repaintAsked_ = true;
};

// What the program could not start, in the player's words, for the box.
constexpr char NoScreen[] = "Тырдыш II не запускается: не нашлось экрана, где показать игру.";
constexpr char NoWindow[] = "Тырдыш II не запускается: окно игры не открылось.";
constexpr char NoDrawing[] = "Тырдыш II не запускается: окну игры нечем рисовать.";

// SDL's reason the program cannot start: on stderr, and in a box where one can
// be shown, below the program's own sentence of what failed; where none can
// (no display), that sentence goes to stderr too.
void ReportStartFailure(const char* what) {
  const std::string error = SDL_GetError();
  std::fprintf(stderr, "tyrdysh2: %s\n", error.c_str());
  const std::string text = std::string(what) + "\n\n" + error;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, AppTitle, text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "tyrdysh2: %s\n", what);
}

// SDL falls back to its offscreen driver where no window system answers (no
// DISPLAY): a program with no window, waiting for ever. That driver and the
// dummy one are taken only where SDL_VIDEODRIVER names them (the tests do);
// otherwise SDL tries the others and says why none works.
void RefuseHeadlessVideo() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(name);
  }
  // The lowest priority: the environment's SDL_VIDEODRIVER goes first.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

// The game has no options of its own; the usual ones a Linux user tries are
// answered rather than ignored. nullopt: start the game.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  constexpr char Usage[] = "Usage: tyrdysh2 [--help | --version]\n";
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (argc == 2 && (option == "--help" || option == "-h")) {
    std::printf("%sТырдыш II, a small space arcade game. It takes no other options.\n", Usage);
    return 0;
  }
  if (argc == 2 && option == "--version") {
    std::printf("tyrdysh2 (Тырдыш II) %s\n", TYRDYSH_VERSION);
    return 0;
  }
  const bool answerable = option == "--help" || option == "-h" || option == "--version";
  std::fprintf(stderr, "tyrdysh2: unknown option or argument '%s'\n%s", argv[answerable ? 2 : 1], Usage);
  return 2;
}

int Run() {
  host_system::PrepareEnvironment();
  SDL_SetHint(SDL_HINT_APP_NAME, AppTitle);
  // Face buttons by position, so that the bottom one fires on every pad.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  RefuseHeadlessVideo();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
    ReportStartFailure(NoScreen);
    return 1;
  }
  host_system::WatchQuitRequests();
  SDL_Window* window =
      SDL_CreateWindow(AppTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ClientWidth,
                       ClientHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | host_system::WindowFlags());
  // SDL picks the system's own: OpenGL on Linux, Direct3D on Windows, WebGL in a
  // browser; its software renderer where none works.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    ReportStartFailure(window ? NoDrawing : NoWindow);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SetWindowIcon(window);
  host_system::PrepareWindow(window);
  {
    Application app(window, renderer);
    app.Run();
    renderer = app.Renderer();
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace
}  // namespace tyrdysh

int main(int argc, char** argv) {
  if (const auto answered = tyrdysh::AnswerCommandLine(argc, argv)) return *answered;
  tyrdysh::probe::BeforeStart();
  tyrdysh::host_system::EndProgram(tyrdysh::Run());
}
