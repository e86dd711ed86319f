#include "shell_ui.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>

#include "../system.h"
#include "classic_look.h"
#include "new_game_dialog_view.h"

namespace tyrdysh {

ShellUi::ImGuiLife::ImGuiLife(SDL_Window* window, SDL_Renderer* renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is stored
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the program shows and hides the pointer
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  SetClassicStyle();
  Bold = AddClassicFonts();
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
}

ShellUi::ImGuiLife::~ImGuiLife() {
  if (RendererBound) ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

ShellUi::ShellUi(SDL_Window* window, SDL_Renderer* renderer, const ClientArea& area)
    : window_(window), area_(area), imgui_(window, renderer), settingsView_(imgui_.Bold) {}

void ShellUi::ReleaseTextures() {
  // The old handles have nothing behind them any more; freeing them (before
  // their renderer may go) is all that is left to do with them.
  ImGui_ImplSDLRenderer_Shutdown();
  imgui_.RendererBound = false;
}

void ShellUi::RemakeTextures(SDL_Renderer* renderer) {
  ImGui_ImplSDLRenderer_Init(renderer);
  ImGui_ImplSDLRenderer_CreateDeviceObjects();  // the toolbar's icons with the font, from the atlas kept
  imgui_.RendererBound = true;
}

void ShellUi::ProcessEvent(const SDL_Event& event) {
  eventsSinceBuild_ = true;
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (event.type == SDL_KEYDOWN)
    input_.PressKey(event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.scancode);
  else if (event.type == SDL_KEYUP)
    input_.ReleaseKey(event.key.keysym.scancode);
  else if (event.type == SDL_TEXTINPUT)
    input_.TypeText(event.text.text);
  else if (event.type == SDL_CONTROLLERBUTTONDOWN)
    input_.PressPadButton({event.cbutton.which, event.cbutton.button});
}

bool ShellUi::PointerOverControls() const {
  return ImGui::GetIO().WantCaptureMouse;
}

// ImGui's SDL backend asks X11 for the pointer's place on the screen, and SDL
// answers from a cache that only a raw pointer event renews: after a click it
// can keep the place of the click for good (the button under it lit, the pointer
// taken to be over the controls). The window's own pointer events are always
// current; outside the window the pointer is over none of the controls, unless
// a button is held (a dialog dragged past the edge), when SDL still follows it.
ImVec2 ShellUi::PointerPosition() const {
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  const auto [designX, designY] = area_.ToDesign(x, y);
  if (SDL_GetMouseFocus() == window_ || buttons != 0) return ImVec2(float(designX), float(designY));
  return ImVec2(-FLT_MAX, -FLT_MAX);
}

ShellUi::PassInputs ShellUi::CurrentInputs(const Form3& newGame, const Form2& settings) const {
  const ImVec2 pointer = PointerPosition();
  return {pointer.x,
          pointer.y,
          float(area_.DesignWidth),
          float(area_.DesignHeight),
          host_system::FingerScale().value_or(0),
          newGame.Visible(),
          settings.Visible()};
}

// ImGui lays out a frame from its events, the pointer and the size alone, but a
// window needs a pass or two to settle after it appears, and a dialog's caret
// blinks. The toolbar alone, twice built alike, is built alike again: its last
// draw data is drawn once more, the cost of a pass of ImGui saved.
bool ShellUi::Settled(const PassInputs& now) const {
  return built_ && !eventsSinceBuild_ && sameBuilds_ >= 2 && now == lastInputs_ && !now.NewGameShown &&
         !now.SettingsShown && !ImGui::IsAnyItemActive();
}

std::vector<Command> ShellUi::BuildFrame(Form3& newGame, Form2& settings) {
  const PassInputs inputs = CurrentInputs(newGame, settings);
  if (Settled(inputs)) {
    input_.Clear();
    return {};
  }
  sameBuilds_ = !eventsSinceBuild_ && inputs == lastInputs_ ? sameBuilds_ + 1 : 0;
  const bool resized = inputs.Width != lastInputs_.Width || inputs.Height != lastInputs_.Height;
  lastInputs_ = inputs;
  eventsSinceBuild_ = false;
  std::optional<FingerSizes> finger;
  if (inputs.FingerScale > 0) finger.emplace(inputs.FingerScale);
  // Their fonts made once a dialog shows: the toolbar has no text, and a start
  // or a page's change of scale need not wait for them.
  const bool dialogShown = inputs.NewGameShown || inputs.SettingsShown;
  if (finger && dialogShown) UseFingerFonts(finger->Text);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backend takes the window's size; the controls are laid out in the design's pixels.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(inputs.Width, inputs.Height);
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.MousePos = ImVec2(inputs.PointerX, inputs.PointerY);
  // For fingers, the dialogs' font and a frame padding that makes their
  // captions and close boxes a finger high, for the whole pass: ImGui measures
  // a caption again at the end of the pass, to know whether a drag moves it.
  io.FontDefault = finger && dialogShown ? imgui_.FingerRegular : nullptr;
  if (finger) {
    const float pad = std::ceil(float(finger->Touch - finger->Text) / 2);
    ImGui::GetStyle().FramePadding = {pad, pad};
  } else {
    ImGui::GetStyle().FramePadding = ClassicFramePadding;
  }
  ImGui::NewFrame();
  pass_.Start(resized || finger.has_value() != lastFinger_, finger, imgui_.FingerRegular,
              imgui_.FingerBold);
  lastFinger_ = finger.has_value();
  std::vector<Command> commands;
  toolBar_.Build(pass_, commands);
  if (newGame.Visible()) BuildNewGameDialog(pass_, newGame, commands);
  if (settings.Visible()) settingsView_.Build(pass_, settings, commands);
  input_.Clear();  // keys typed while no dialog has the keyboard are the game's alone
  ImGui::Render();
  built_ = true;
  if (!commands.empty()) sameBuilds_ = 0;  // what they do shows in the next passes
  return commands;
}

// Between passes alone: the atlas is made anew with every font, the icons too,
// and its texture follows at the next pass.
void ShellUi::UseFingerFonts(int pixels) {
  if (pixels == imgui_.FingerPixels) return;
  ImGui_ImplSDLRenderer_DestroyFontsTexture();
  ImGui::GetIO().Fonts->Clear();
  imgui_.Bold = AddClassicFonts();
  imgui_.FingerRegular = AddClassicFont(false, float(pixels));
  imgui_.FingerBold = AddClassicFont(true, float(pixels));
  toolBar_.AddIcons();
  imgui_.FingerPixels = pixels;
}

void ShellUi::Render() const {
  if (built_) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tyrdysh
