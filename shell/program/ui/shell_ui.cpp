#include "shell_ui.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <cfloat>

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
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

ShellUi::ShellUi(SDL_Window* window, SDL_Renderer* renderer, const ClientArea& area)
    : window_(window), area_(area), imgui_(window, renderer), settingsView_(imgui_.Bold) {}

void ShellUi::RemakeTextures() {
  // The old handles have nothing behind them any more; freeing them is all
  // that is left to do with them.
  ImGui_ImplSDLRenderer_DestroyDeviceObjects();
  ImGui_ImplSDLRenderer_CreateDeviceObjects();  // the toolbar's icons with the font, from the atlas kept
}

void ShellUi::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (event.type == SDL_KEYDOWN)
    input_.PressKey(event.key.keysym.sym, event.key.keysym.mod);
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
void ShellUi::FeedPointer() {
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  ImGuiIO& io = ImGui::GetIO();
  const auto [designX, designY] = area_.ToDesign(x, y);
  if (SDL_GetMouseFocus() == window_ || buttons != 0)
    io.MousePos = ImVec2(float(designX), float(designY));
  else
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

std::vector<Command> ShellUi::BuildFrame(Form3& newGame, Form2& settings) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backend takes the window's size; the controls are laid out in the design's pixels.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(area_.DesignWidth), float(area_.DesignHeight));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  FeedPointer();
  ImGui::NewFrame();
  const ImVec2 size = io.DisplaySize;
  pass_.Start(size.x != areaWidth_ || size.y != areaHeight_);
  areaWidth_ = size.x;
  areaHeight_ = size.y;
  std::vector<Command> commands;
  toolBar_.Build(pass_, commands);
  if (newGame.Visible()) BuildNewGameDialog(pass_, newGame, commands);
  if (settings.Visible()) settingsView_.Build(pass_, settings, commands);
  input_.Clear();  // keys typed while no dialog has the keyboard are the game's alone
  ImGui::Render();
  built_ = true;
  return commands;
}

void ShellUi::Render() const {
  if (built_) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tyrdysh
