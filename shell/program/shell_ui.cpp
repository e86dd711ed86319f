// Toolbar: a flat grey strip with edge borders and four icon buttons.
// Dialogs: small tool windows with a caption and a close box, laid out in
// client pixels as the classic forms were.
#include "shell_ui.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "dialog_placement.h"
#include "embedded.h"

namespace tyrdysh {

namespace {

ImU32 Rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }
ImVec4 Rgbf(int r, int g, int b) { return ImGui::ColorConvertU32ToFloat4(Rgb(r, g, b)); }

// The classic desktop palette.
const ImU32 ScrollBarGrey = Rgb(200, 200, 200);
const ImU32 ButtonFace = Rgb(212, 208, 200);
const ImU32 MenuColour = Rgb(255, 255, 255);
const ImU32 Highlight = Rgb(255, 255, 255);
const ImU32 Shadow = Rgb(128, 128, 128);
const ImU32 Selection = Rgb(10, 36, 106);
const ImU32 Black = Rgb(0, 0, 0);
const ImU32 White = Rgb(255, 255, 255);

constexpr float FontPixels = 12.0f;
constexpr float ToolBarHeight = Form1::ToolBarHeight;

ImVec2 operator+(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }

void SetClassicStyle() {
  ImGui::StyleColorsLight();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowRounding = s.ChildRounding = s.FrameRounding = s.PopupRounding = 0;
  s.ScrollbarRounding = s.GrabRounding = s.TabRounding = 0;
  s.WindowBorderSize = 1;
  s.FrameBorderSize = 1;
  s.PopupBorderSize = 1;
  s.WindowPadding = {0, 0};
  s.WindowMinSize = {1, 1};  // the toolbar is 26 pixels high
  s.FramePadding = {4, 3};
  s.ItemSpacing = {0, 0};
  s.WindowTitleAlign = {0, 0.5f};
  ImVec4* c = s.Colors;
  c[ImGuiCol_Text] = Rgbf(0, 0, 0);
  c[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(ButtonFace);
  c[ImGuiCol_PopupBg] = Rgbf(255, 255, 255);
  c[ImGuiCol_Border] = Rgbf(128, 128, 128);
  c[ImGuiCol_BorderShadow] = Rgbf(255, 255, 255);
  c[ImGuiCol_FrameBg] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] = Rgbf(255, 255, 255);
  c[ImGuiCol_TitleBg] = c[ImGuiCol_TitleBgCollapsed] = Rgbf(128, 128, 128);
  c[ImGuiCol_TitleBgActive] = Rgbf(10, 36, 106);
  c[ImGuiCol_Button] = ImGui::ColorConvertU32ToFloat4(ButtonFace);
  c[ImGuiCol_ButtonHovered] = Rgbf(224, 221, 214);
  c[ImGuiCol_ButtonActive] = Rgbf(190, 186, 178);
  c[ImGuiCol_CheckMark] = Rgbf(0, 0, 0);
  c[ImGuiCol_Header] = c[ImGuiCol_HeaderHovered] = c[ImGuiCol_HeaderActive] = Rgbf(10, 36, 106);
  c[ImGuiCol_TextSelectedBg] = Rgbf(10, 36, 106);
  c[ImGuiCol_NavHighlight] = Rgbf(0, 0, 0);
}

ImFont* AddFont(std::size_t index) {
  const auto fonts = FontFiles();
  if (index >= fonts.size()) return nullptr;
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes are the program's own
  return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(
      const_cast<unsigned char*>(fonts[index].Data), static_cast<int>(fonts[index].Size),
      FontPixels, &config, ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());
}

SDL_Texture* LoadIconTexture(SDL_Renderer* renderer, const EmbeddedFile& file) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data, int(file.Size)), 1);
  if (!loaded) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, loaded);
  SDL_FreeSurface(loaded);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

// A classic 3D edge: light top and left, dark bottom and right (swapped when sunken).
void DrawEdge(ImDrawList* dl, ImVec2 min, ImVec2 max, bool sunken) {
  const ImU32 topLeft = sunken ? Shadow : Highlight, bottomRight = sunken ? Highlight : Shadow;
  dl->AddLine({min.x, min.y}, {max.x - 1, min.y}, topLeft);
  dl->AddLine({min.x, min.y}, {min.x, max.y - 1}, topLeft);
  dl->AddLine({min.x, max.y - 1}, {max.x, max.y - 1}, bottomRight);
  dl->AddLine({max.x - 1, min.y}, {max.x - 1, max.y}, bottomRight);
}

void DrawTriangle(ImDrawList* dl, ImVec2 min, ImVec2 max, bool up) {
  const float cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
  if (up)
    dl->AddTriangleFilled({cx - 3.5f, cy + 2}, {cx + 3.5f, cy + 2}, {cx, cy - 2}, Black);
  else
    dl->AddTriangleFilled({cx - 3.5f, cy - 2}, {cx + 3.5f, cy - 2}, {cx, cy + 2}, Black);
}

// The classic focus mark: a dotted rectangle.
void DrawFocusRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour = Black) {
  for (float x = min.x; x < max.x; x += 2) {
    dl->AddRectFilled({x, min.y}, {x + 1, min.y + 1}, colour);
    dl->AddRectFilled({x, max.y - 1}, {x + 1, max.y}, colour);
  }
  for (float y = min.y; y < max.y; y += 2) {
    dl->AddRectFilled({min.x, y}, {min.x + 1, y + 1}, colour);
    dl->AddRectFilled({max.x - 1, y}, {max.x, y + 1}, colour);
  }
}

// The classic sunken field of an edit box: two lines on each side, so that its
// lower and right edges show on a white background too.
void DrawSunkenField(ImDrawList* dl, ImVec2 min, ImVec2 max) {
  DrawEdge(dl, min, max, true);
  const ImU32 dark = Rgb(64, 64, 64);
  const ImVec2 in = min + ImVec2{1, 1}, out = max + ImVec2{-1, -1};
  dl->AddLine({in.x, in.y}, {out.x - 1, in.y}, dark);
  dl->AddLine({in.x, in.y}, {in.x, out.y - 1}, dark);
  dl->AddLine({in.x, out.y - 1}, {out.x, out.y - 1}, ButtonFace);
  dl->AddLine({out.x - 1, in.y}, {out.x - 1, out.y}, ButtonFace);
}

// The focus mark around the label of the radio button just laid out.
void MarkRadioLabel(const char* label) {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 text = ImGui::CalcTextSize(label);
  const ImVec2 at = min + ImVec2{ImGui::GetFrameHeight() + style.ItemInnerSpacing.x, style.FramePadding.y};
  DrawFocusRect(ImGui::GetWindowDrawList(), at + ImVec2{-2, -1}, at + text + ImVec2{2, 1});
}

// The focus mark inside the push button just laid out.
void MarkButton() {
  DrawFocusRect(ImGui::GetWindowDrawList(), ImGui::GetItemRectMin() + ImVec2{4, 4},
                ImGui::GetItemRectMax() + ImVec2{-4, -4});
}

float CaptionHeight() { return ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2; }

// A frame of whole pixels inside min..max, `pen` wide: a shape's pen, the same
// rows at every place (an ImGui line of that width is smoothed across rows).
void FramePixels(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour, float pen) {
  dl->AddRectFilled(min, {max.x, min.y + pen}, colour);
  dl->AddRectFilled({min.x, max.y - pen}, max, colour);
  dl->AddRectFilled({min.x, min.y + pen}, {min.x + pen, max.y - pen}, colour);
  dl->AddRectFilled({max.x - pen, min.y + pen}, {max.x, max.y - pen}, colour);
}

PixelRect ToPixels(ImVec2 pos, ImVec2 size) {
  return {int(std::lround(pos.x)), int(std::lround(pos.y)), int(std::lround(size.x)),
          int(std::lround(size.y))};
}

// SDL's keys as a dialog knows them.
std::optional<DialogKey> DialogKeyOf(const SDL_KeyboardEvent& key) {
  const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0, alt = (key.keysym.mod & KMOD_ALT) != 0;
  switch (key.keysym.sym) {
    case SDLK_TAB: return shift ? DialogKey::BackTab : DialogKey::Tab;
    case SDLK_UP: return alt ? DialogKey::OpenList : DialogKey::Up;
    case SDLK_DOWN: return alt ? DialogKey::OpenList : DialogKey::Down;
    case SDLK_LEFT: return DialogKey::Left;
    case SDLK_RIGHT: return DialogKey::Right;
    case SDLK_SPACE: return DialogKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return DialogKey::Return;
    case SDLK_ESCAPE: return DialogKey::Escape;
    case SDLK_BACKSPACE: return DialogKey::Backspace;
    case SDLK_DELETE: return DialogKey::Delete;
    case SDLK_HOME: return DialogKey::Home;
    case SDLK_END: return DialogKey::End;
    case SDLK_F4: return DialogKey::OpenList;
    default: return std::nullopt;
  }
}

// The pad's buttons as a dialog knows them.
std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace

ShellUi::ShellUi(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is stored
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the program shows and hides the pointer
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  SetClassicStyle();
  AddFont(0);  // the first font is the default: Liberation Sans Regular
  bold_ = AddFont(1);
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
  LoadIcons();
}

ShellUi::~ShellUi() {
  FreeIcons();
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ShellUi::LoadIcons() {
  const auto icons = ToolIconFiles();
  for (std::size_t i = 0; i < iconTextures_.size() && i < icons.size(); ++i)
    iconTextures_[i] = LoadIconTexture(renderer_, icons[i]);
}

void ShellUi::FreeIcons() {
  for (SDL_Texture*& texture : iconTextures_) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
}

void ShellUi::RemakeTextures() {
  // The old handles have nothing behind them any more; freeing them is all
  // that is left to do with them.
  ImGui_ImplSDLRenderer_DestroyDeviceObjects();
  ImGui_ImplSDLRenderer_CreateDeviceObjects();
  FreeIcons();
  LoadIcons();
}

void ShellUi::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (event.type == SDL_KEYDOWN) {
    if (const auto key = DialogKeyOf(event.key)) input_.emplace_back(*key);
  } else if (event.type == SDL_TEXTINPUT) {
    input_.emplace_back(std::string(event.text.text));
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    if (const auto button = PadButtonOf(event.cbutton.button))
      input_.emplace_back(PadPress{event.cbutton.which, event.cbutton.button, *button});
  }
}

std::optional<PixelRect> ShellUi::ControlRect(std::string_view name) const {
  for (const auto& [controlName, rect] : controls_)
    if (controlName == name) return rect;
  return std::nullopt;
}

void ShellUi::NameItem(std::string name) {
  controls_.emplace_back(std::move(name), ToPixels(ImGui::GetItemRectMin(), ImGui::GetItemRectSize()));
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
  if (SDL_GetMouseFocus() == window_ || buttons != 0)
    io.MousePos = ImVec2(float(x), float(y));
  else
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

std::vector<Command> ShellUi::BuildFrame(Form3& newGame, Form2& settings) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  FeedPointer();
  ImGui::NewFrame();
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  areaResized_ = size.x != areaWidth_ || size.y != areaHeight_;
  areaWidth_ = size.x;
  areaHeight_ = size.y;
  keyboardTaken_ = false;
  focusedDialog_ = {};
  controls_.clear();
  std::vector<Command> commands;
  BuildToolBar(commands);
  if (newGame.Visible()) BuildNewGameDialog(newGame, commands);
  if (settings.Visible()) BuildSettingsDialog(settings, commands);
  input_.clear();  // keys typed while no dialog has the keyboard are the game's alone
  ImGui::Render();
  built_ = true;
  return commands;
}

void ShellUi::Render() const {
  if (built_) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ShellUi::BuildToolBar(std::vector<Command>& commands) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({io.DisplaySize.x, ToolBarHeight});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(ScrollBarGrey));
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
  ImGui::Begin("##ToolBar1", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  DrawEdge(dl, {0, 0}, {io.DisplaySize.x, ToolBarHeight}, false);

  // ToolButton1, 2, 3 and 5 with IconList1 images 0 to 3.
  static constexpr Command Buttons[] = {Command::NewGame, Command::Settings, Command::Credits,
                                        Command::FullScreen};
  static constexpr const char* Names[] = {"new_game_button", "settings_button", "credits_button",
                                          "full_screen_button"};
  for (int i = 0; i < 4; ++i) {
    ImGui::SetCursorPos({2.0f + 23.0f * i, 2.0f});
    ImGui::PushID(i);
    const bool pressed = ImGui::ImageButton(iconTextures_[i], {16, 16}, {0, 0}, {1, 1}, 3);
    ImGui::PopID();
    NameItem(Names[i]);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (ImGui::IsItemHovered()) DrawEdge(dl, min, max, ImGui::IsItemActive());
    if (pressed) commands.push_back(Buttons[i]);
  }
  ImGui::End();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(2);
}

// A tool window of the given client size, centred over the main window the
// first time, and kept where it can be reached over the drawing area.
bool ShellUi::BeginDialog(const char* name, const char* caption, DialogWindow& dialog,
                          float clientWidth, float clientHeight, bool* open) {
  const ImGuiIO& io = ImGui::GetIO();
  // On whole pixels, as every later place is: the pens' lines drawn at half a
  // pixel smear over three rows, and a dialog pulled back onto whole pixels
  // then showed its frames a row thinner than before.
  const float height = clientHeight + CaptionHeight();
  ImGui::SetNextWindowPos(
      {std::floor((io.DisplaySize.x - clientWidth) / 2), std::floor((io.DisplaySize.y - height) / 2)},
      ImGuiCond_Once);
  ImGui::SetNextWindowSize({clientWidth, height});
  const bool raised = dialog.TakeRaiseRequest();
  if (raised) ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_Text, Rgbf(255, 255, 255));  // caption text on the caption colour
  ImGui::Begin(caption, open,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNavInputs);
  ImGui::PopStyleColor();

  const PixelRect area{0, int(ToolBarHeight), int(io.DisplaySize.x),
                       int(io.DisplaySize.y - ToolBarHeight)};
  const PixelRect now = ToPixels(ImGui::GetWindowPos(), ImGui::GetWindowSize());
  const int captionHeight = int(std::lround(CaptionHeight()));
  const PixelRect placed = raised || areaResized_ ? PlaceInside(now, captionHeight, area)
                                                  : KeepCaptionInside(now, captionHeight, area);
  if (!(placed == now)) ImGui::SetWindowPos({float(placed.X), float(placed.Y)});

  // The caption, and the close box at its right end where ImGui puts it.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float boxWidth = ImGui::GetFontSize() + style.FramePadding.x * 2;
  const std::string prefix = std::string(name) + ".";
  controls_.emplace_back(prefix + "caption",
                         PixelRect{placed.X, placed.Y, placed.Width, captionHeight});
  controls_.emplace_back(prefix + "close",
                         PixelRect{int(std::lround(placed.X + placed.Width - style.FramePadding.x - boxWidth)),
                                   placed.Y, int(std::lround(boxWidth)), captionHeight});

  const bool hasKeyboard = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  keyboardTaken_ = keyboardTaken_ || hasKeyboard;
  if (hasKeyboard) focusedDialog_ = name;
  return hasKeyboard;
}

bool ShellUi::FeedKeyboard(DialogKeyboard& keyboard, int buttonId,
                           const std::function<std::optional<int>(PadButton)>& pad) {
  bool pressed = false;
  for (const DialogInput& input : input_) {
    if (const auto* key = std::get_if<DialogKey>(&input)) {
      pressed = keyboard.Key(*key) == buttonId;
      if (pressed) break;  // the button closes the dialog; later keys have no dialog
    } else if (const auto* press = std::get_if<PadPress>(&input)) {
      usedPadButtons_.emplace_back(press->Pad, press->SdlButton);
      pressed = pad(press->Button) == buttonId;
      if (pressed || press->Button == PadButton::B) break;  // both close the dialog
    } else {
      keyboard.Type(std::get<std::string>(input));
    }
  }
  input_.clear();
  return pressed;
}

void ShellUi::BuildNewGameDialog(Form3& dialog, std::vector<Command>& commands) {
  bool open = true;
  const bool hasKeyboard = BeginDialog("new_game", NewGameCaption, dialog, 194, 181, &open);
  DialogKeyboard& keys = dialog.Keyboard;
  const auto pad = [&](PadButton button) { return PressPad(dialog, button); };
  if (hasKeyboard && FeedKeyboard(keys, Form3::Button1Id, pad)) commands.push_back(Command::StartGame);
  const float top = CaptionHeight();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetWindowPos() + ImVec2{0, top};

  // Shape1 and Shape2: framed with a 2-pixel pen, filled with the scroll-bar grey.
  for (const auto& [y, h] : {std::pair{2.0f, 94.0f}, std::pair{100.0f, 52.0f}}) {
    dl->AddRectFilled(origin + ImVec2{2, y}, origin + ImVec2{192, y + h}, ScrollBarGrey);
    FramePixels(dl, origin + ImVec2{2, y}, origin + ImVec2{192, y + h}, Black, 2);
  }
  // FlatRadioButton1..5.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{2, 1});  // 14-pixel circles
  for (int b = 1; b <= Difficulties.Count; ++b) {
    ImGui::SetCursorPos({10, top + 7 + 17.0f * (b - 1)});
    if (ImGui::RadioButton(Difficulties[b].Caption, dialog.Panel1.Checked(b))) {
      dialog.Panel1.Check(b);
      keys.FocusOn(dialog.Panel1, b);
    }
    NameItem("new_game.difficulty" + std::to_string(b));
    if (hasKeyboard && keys.IsFocused(dialog.Panel1, b)) MarkRadioLabel(Difficulties[b].Caption);
  }
  ImGui::PopStyleVar();
  // FlatListBox1: three rows of 14 pixels, all in view, a click selects.
  const ImVec2 list = {4, 103};
  dl->AddRectFilled(origin + list, origin + list + ImVec2{185, 46}, White);
  dl->AddRect(origin + list, origin + list + ImVec2{185, 46}, Shadow);
  for (int item = 0; item < Ships.Count; ++item) {
    const ImVec2 row = list + ImVec2{2, 2 + 14.0f * item};
    ImGui::SetCursorPos({row.x, top + row.y});
    ImGui::PushID(item);
    ImGui::InvisibleButton("##ship", {181, 14});
    ImGui::PopID();
    NameItem("new_game.ship" + std::to_string(item + 1));
    if (ImGui::IsItemActivated()) {
      dialog.FlatListBox1.Select(item);
      keys.FocusOnId(Form3::FlatListBox1Id);
    }
    const bool selected = dialog.FlatListBox1.Selected(item);
    const ImVec2 min = origin + row, max = min + ImVec2{181, 14};
    if (selected) dl->AddRectFilled(min, max, Selection);
    dl->PushClipRect(min, max, true);
    dl->AddText(min + ImVec2{2, 0}, selected ? White : Black, Ships[item + 1].ItemText);
    dl->PopClipRect();
    if (selected && hasKeyboard && keys.IsFocused(Form3::FlatListBox1Id))
      DrawFocusRect(dl, min, max, White);
  }
  ImGui::SetCursorPos({2, top + 156});
  if (ImGui::Button(StartButtonCaption, {190, 23})) {
    keys.FocusOnId(Form3::Button1Id);
    commands.push_back(Command::StartGame);
  }
  NameItem("new_game.start");
  if (hasKeyboard && keys.IsFocused(Form3::Button1Id)) MarkButton();
  ImGui::End();
  if (!open) dialog.Close();
}

void ShellUi::BuildSettingsDialog(Form2& dialog, std::vector<Command>& commands) {
  bool open = true;
  const bool hasKeyboard = BeginDialog("settings", "Настройки", dialog, 261, 186, &open);
  DialogKeyboard& keys = dialog.Keyboard;
  const auto pad = [&](PadButton button) { return PressPad(dialog, button); };
  if (hasKeyboard && FeedKeyboard(keys, Form2::BitBtn1Id, pad)) commands.push_back(Command::ApplySettings);
  const float top = CaptionHeight();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetWindowPos() + ImVec2{0, top};

  struct Band {
    float Y, Height;
    const char* Label;
  };
  static constexpr Band Bands[] = {{0, 35, "Количество звезд на слой:"},
                                   {39, 70, "Количество бит на пиксель:"},
                                   {111, 44, "Разрешение полноэкранного режима:"}};
  for (const Band& band : Bands) {
    dl->AddRectFilled(origin + ImVec2{0, band.Y}, origin + ImVec2{261, band.Y + band.Height}, MenuColour);
    dl->AddText(bold_, FontPixels, origin + ImVec2{6, band.Y + 2}, Black, band.Label);
  }

  ImGui::SetCursorPos({186, top + 8});
  BuildSpinEdit(dialog.SpinEdit1, keys, hasKeyboard);

  static constexpr const char* DepthCaptions[] = {"8 бит(256 цветов)", "16 бит(65536 цветов)",
                                                  "32 бита(16777216 цветов)"};
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{2, 1});
  for (int b = 1; b <= 3; ++b) {
    ImGui::SetCursorPos({14, top + 55 + 17.0f * (b - 1)});
    if (ImGui::RadioButton(DepthCaptions[b - 1], dialog.BitCountButtons.Checked(b))) {
      dialog.BitCountButtons.Check(b);
      keys.FocusOn(dialog.BitCountButtons, b);
    }
    NameItem("settings.depth" + std::to_string(b));
    if (hasKeyboard && keys.IsFocused(dialog.BitCountButtons, b)) MarkRadioLabel(DepthCaptions[b - 1]);
  }
  ImGui::PopStyleVar();

  ImGui::SetCursorPos({9, top + 129});
  BuildComboBox(dialog.ComboBox1, keys, hasKeyboard);

  ImGui::SetCursorPos({93, top + 159});
  if (ImGui::Button("Готово", {75, 25})) {
    keys.FocusOnId(Form2::BitBtn1Id);
    commands.push_back(Command::ApplySettings);
  }
  NameItem("settings.done");
  if (hasKeyboard && keys.IsFocused(Form2::BitBtn1Id)) MarkButton();
  ImGui::End();
  if (!open) dialog.Close();
}

// A number box with up and down buttons; a click on it gives it the focus, and
// with the focus it takes the arrow keys. Nothing can be typed into it.
void ShellUi::BuildSpinEdit(SpinEdit& spin, DialogKeyboard& keys, bool focusShown) {
  constexpr float width = 66, height = 21, buttonWidth = 16;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorPos();
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##SpinEdit1", {width - buttonWidth, height});
  NameItem("settings.stars");
  if (ImGui::IsItemActivated()) keys.FocusOn(spin);
  const bool focused = focusShown && keys.IsFocused(spin);
  dl->AddRectFilled(min, min + ImVec2{width, height}, White);
  DrawSunkenField(dl, min, min + ImVec2{width, height});
  const std::string text = std::to_string(spin.Value());
  const ImVec2 textAt = min + ImVec2{4, (height - FontPixels) / 2};
  if (focused) {
    dl->AddRectFilled(textAt + ImVec2{-1, 0},
                      textAt + ImVec2{ImGui::CalcTextSize(text.c_str()).x + 1, FontPixels}, Selection);
  }
  dl->AddText(textAt, focused ? White : Black, text.c_str());

  ImGui::PushButtonRepeat(true);
  const float half = (height - 4) / 2;
  for (const bool up : {true, false}) {
    ImGui::SetCursorPos(at + ImVec2{width - buttonWidth - 2, 2 + (up ? 0 : half)});
    if (ImGui::Button(up ? "##up" : "##down", {buttonWidth, half})) up ? spin.StepUp() : spin.StepDown();
    NameItem(up ? "settings.stars_up" : "settings.stars_down");
    if (ImGui::IsItemActivated()) keys.FocusOn(spin);
    DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), up);
  }
  ImGui::PopButtonRepeat();
}

// An editable text with a drop-down list of its items; the keyboard edits the
// text (DialogKeyboard), the mouse focuses it, opens the list and picks.
void ShellUi::BuildComboBox(ComboBox& combo, DialogKeyboard& keys, bool focusShown) {
  constexpr float width = 242, height = 21, buttonWidth = 17, rowHeight = 14;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorPos();
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##ComboBox1", {width - buttonWidth - 2, height});
  NameItem("settings.resolution");
  if (ImGui::IsItemActivated()) keys.FocusOn(combo);
  const bool focused = focusShown && keys.IsFocused(combo);
  dl->AddRectFilled(min, min + ImVec2{width, height}, White);
  DrawSunkenField(dl, min, min + ImVec2{width, height});

  const ImVec2 textAt = min + ImVec2{4, (height - FontPixels) / 2};
  dl->PushClipRect(min + ImVec2{2, 2}, min + ImVec2{width - buttonWidth - 2, height - 2}, true);
  const bool selected = focused && combo.AllSelected && !combo.Text.empty();
  if (selected) {
    dl->AddRectFilled(textAt + ImVec2{-1, 0},
                      textAt + ImVec2{ImGui::CalcTextSize(combo.Text.c_str()).x + 1, FontPixels}, Selection);
  }
  dl->AddText(textAt, selected ? White : Black, combo.Text.c_str());
  if (focused && !selected) {
    const float x = textAt.x + ImGui::CalcTextSize(combo.Text.substr(0, combo.Caret).c_str()).x;
    dl->AddLine({x, textAt.y}, {x, textAt.y + FontPixels}, Black);
  }
  dl->PopClipRect();

  ImGui::SetCursorPos(at + ImVec2{width - buttonWidth - 2, 2});
  if (ImGui::Button("##open", {buttonWidth, height - 4})) {
    keys.FocusOn(combo);
    combo.DroppedDown = !combo.DroppedDown;
  }
  NameItem("settings.resolution_open");
  DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), false);

  // The list, under the box and as wide; a click elsewhere closes it.
  static constexpr char List[] = "##ComboBox1Items";
  if (combo.DroppedDown && listShown_ && !ImGui::IsPopupOpen(List)) combo.DroppedDown = false;
  if (combo.DroppedDown && !ImGui::IsPopupOpen(List)) ImGui::OpenPopup(List);
  ImGui::SetNextWindowPos({min.x, min.y + height});
  ImGui::SetNextWindowSize({width, rowHeight * float(combo.Items.size()) + 2});
  listShown_ = ImGui::BeginPopup(List, ImGuiWindowFlags_NoNavInputs);
  if (!listShown_) return;
  if (!combo.DroppedDown) ImGui::CloseCurrentPopup();
  ImDrawList* pl = ImGui::GetWindowDrawList();
  const ImVec2 listMin = ImGui::GetWindowPos();
  int hovered = -1;
  for (std::size_t i = 0; i < combo.Items.size(); ++i) {
    ImGui::SetCursorPos({1, 1 + rowHeight * float(i)});
    ImGui::PushID(int(i));
    if (ImGui::InvisibleButton("##item", {width - 2, rowHeight})) {
      combo.Pick(i);
      combo.DroppedDown = false;
      ImGui::CloseCurrentPopup();
    }
    NameItem("settings.resolution_item" + std::to_string(i + 1));
    if (ImGui::IsItemHovered()) hovered = int(i);
    ImGui::PopID();
  }
  for (std::size_t i = 0; i < combo.Items.size(); ++i) {
    const ImVec2 rowMin = listMin + ImVec2{1, 1 + rowHeight * float(i)};
    const bool lit = hovered >= 0 ? int(i) == hovered : combo.Items[i] == combo.Text;
    if (lit) pl->AddRectFilled(rowMin, rowMin + ImVec2{width - 2, rowHeight}, Selection);
    pl->AddText(rowMin + ImVec2{3, 1}, lit ? White : Black, combo.Items[i].c_str());
  }
  ImGui::EndPopup();
}

}  // namespace tyrdysh
