// Toolbar: a flat grey strip with edge borders and four icon buttons.
// Dialogs: small tool windows with a caption and a close box, laid out in
// client pixels as the classic forms were.
#include "shell_ui.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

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
constexpr float ToolBarHeight = 26.0f;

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

// Begins a tool window of the given client size, centred over the main window
// the first time; gives the client origin's offset below the caption.
float BeginDialog(const char* caption, DialogWindow& dialog, ImVec2 clientSize, bool* open) {
  const ImGuiIO& io = ImGui::GetIO();
  const float captionHeight = ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2;
  ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Once, {0.5f, 0.5f});
  ImGui::SetNextWindowSize({clientSize.x, clientSize.y + captionHeight});
  if (dialog.TakeRaiseRequest()) ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_Text, Rgbf(255, 255, 255));  // caption text on the caption colour
  ImGui::Begin(caption, open,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleColor();
  return captionHeight;
}

}  // namespace

ShellUi::ShellUi(SDL_Window* window, SDL_Renderer* renderer) {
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
  const auto icons = ToolIconFiles();
  for (std::size_t i = 0; i < iconTextures_.size() && i < icons.size(); ++i)
    iconTextures_[i] = LoadIconTexture(renderer, icons[i]);
}

ShellUi::~ShellUi() {
  for (SDL_Texture* texture : iconTextures_)
    if (texture) SDL_DestroyTexture(texture);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ShellUi::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

bool ShellUi::PointerOverControls() const {
  return ImGui::GetIO().WantCaptureMouse;
}

std::vector<Command> ShellUi::BuildFrame(Form3& newGame, Form2& settings) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  std::vector<Command> commands;
  BuildToolBar(commands);
  if (newGame.Visible()) BuildNewGameDialog(newGame, commands);
  if (settings.Visible()) BuildSettingsDialog(settings, commands);
  else spinFocused_ = false;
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
  for (int i = 0; i < 4; ++i) {
    ImGui::SetCursorPos({2.0f + 23.0f * i, 2.0f});
    ImGui::PushID(i);
    const bool pressed = ImGui::ImageButton(iconTextures_[i], {16, 16}, {0, 0}, {1, 1}, 3);
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (ImGui::IsItemHovered()) DrawEdge(dl, min, max, ImGui::IsItemActive());
    if (pressed) commands.push_back(Buttons[i]);
  }
  ImGui::End();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(2);
}

void ShellUi::BuildNewGameDialog(Form3& dialog, std::vector<Command>& commands) {
  bool open = true;
  const float top = BeginDialog(NewGameCaption, dialog, {194, 181}, &open);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetWindowPos() + ImVec2{0, top};

  // Shape1 and Shape2: framed with a 2-pixel pen, filled with the scroll-bar grey.
  for (const auto& [y, h] : {std::pair{2.0f, 94.0f}, std::pair{100.0f, 52.0f}}) {
    dl->AddRectFilled(origin + ImVec2{2, y}, origin + ImVec2{192, y + h}, ScrollBarGrey);
    dl->AddRect(origin + ImVec2{2, y}, origin + ImVec2{192, y + h}, Black, 0, 0, 2.0f);
  }
  // FlatRadioButton1..5.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{2, 1});  // 14-pixel circles
  for (int b = 1; b <= Difficulties.Count; ++b) {
    ImGui::SetCursorPos({10, top + 7 + 17.0f * (b - 1)});
    if (ImGui::RadioButton(Difficulties[b].Caption, dialog.Panel1.Checked(b))) dialog.Panel1.Check(b);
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
    if (ImGui::IsItemActivated()) dialog.FlatListBox1.Select(item);
    const bool selected = dialog.FlatListBox1.Selected(item);
    const ImVec2 min = origin + row, max = min + ImVec2{181, 14};
    if (selected) dl->AddRectFilled(min, max, Selection);
    dl->PushClipRect(min, max, true);
    dl->AddText(min + ImVec2{2, 0}, selected ? White : Black, Ships[item + 1].ItemText);
    dl->PopClipRect();
  }
  ImGui::SetCursorPos({2, top + 156});
  if (ImGui::Button(StartButtonCaption, {190, 23})) commands.push_back(Command::StartGame);
  ImGui::End();
  if (!open) dialog.Close();
}

void ShellUi::BuildSettingsDialog(Form2& dialog, std::vector<Command>& commands) {
  bool open = true;
  const float top = BeginDialog("Настройки", dialog, {261, 186}, &open);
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
  BuildSpinEdit(dialog.SpinEdit1);

  static constexpr const char* DepthCaptions[] = {"8 бит(256 цветов)", "16 бит(65536 цветов)",
                                                  "32 бита(16777216 цветов)"};
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{2, 1});
  for (int b = 1; b <= 3; ++b) {
    ImGui::SetCursorPos({14, top + 55 + 17.0f * (b - 1)});
    if (ImGui::RadioButton(DepthCaptions[b - 1], dialog.BitCountButtons.Checked(b)))
      dialog.BitCountButtons.Check(b);
  }
  ImGui::PopStyleVar();

  ImGui::SetCursorPos({9, top + 129});
  BuildComboBox(dialog.ComboBox1);

  ImGui::SetCursorPos({93, top + 159});
  if (ImGui::Button("Готово", {75, 25})) commands.push_back(Command::ApplySettings);
  ImGui::End();
  if (!open) dialog.Close();
}

// A number box with up and down buttons; a click on it takes the arrow keys.
// Nothing can be typed into it.
void ShellUi::BuildSpinEdit(SpinEdit& spin) {
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) spinFocused_ = false;
  constexpr float width = 66, height = 21, buttonWidth = 16;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorPos();
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##SpinEdit1", {width - buttonWidth, height});
  if (ImGui::IsItemActivated()) spinFocused_ = true;
  dl->AddRectFilled(min, min + ImVec2{width, height}, White);
  DrawEdge(dl, min, min + ImVec2{width, height}, true);
  const std::string text = std::to_string(spin.Value());
  const ImVec2 textAt = min + ImVec2{4, (height - FontPixels) / 2};
  if (spinFocused_) {
    dl->AddRectFilled(textAt + ImVec2{-1, 0}, textAt + ImVec2{ImGui::CalcTextSize(text.c_str()).x + 1, FontPixels}, Selection);
  }
  dl->AddText(textAt, spinFocused_ ? White : Black, text.c_str());

  ImGui::PushButtonRepeat(true);
  const float half = (height - 2) / 2;
  for (const bool up : {true, false}) {
    ImGui::SetCursorPos(at + ImVec2{width - buttonWidth - 1, 1 + (up ? 0 : half)});
    if (ImGui::Button(up ? "##up" : "##down", {buttonWidth, half})) up ? spin.StepUp() : spin.StepDown();
    if (ImGui::IsItemActivated()) spinFocused_ = true;
    DrawTriangle(dl, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), up);
  }
  ImGui::PopButtonRepeat();

  if (spinFocused_ && ImGui::IsWindowFocused()) {
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow))) spin.StepUp();
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow))) spin.StepDown();
  }
}

// An editable text with a drop-down list of its items.
void ShellUi::BuildComboBox(ComboBox& combo) {
  constexpr float width = 242, buttonWidth = 18;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2{4, 4});
  ImGui::SetNextItemWidth(width - buttonWidth);
  ImGui::InputText("##ComboBox1", &combo.Text);
  const ImVec2 textMin = ImGui::GetItemRectMin();
  const float height = ImGui::GetItemRectSize().y;
  ImGui::SameLine(0, 0);
  if (ImGui::Button("##open", {buttonWidth, height})) ImGui::OpenPopup("##ComboBox1Items");
  DrawTriangle(ImGui::GetWindowDrawList(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), false);
  ImGui::PopStyleVar();

  ImGui::SetNextWindowPos({textMin.x, textMin.y + height});
  ImGui::SetNextWindowSize({width, 0});
  if (ImGui::BeginPopup("##ComboBox1Items")) {
    for (std::size_t i = 0; i < combo.Items.size(); ++i) {
      const bool current = combo.Items[i] == combo.Text;
      if (current) ImGui::PushStyleColor(ImGuiCol_Text, Rgbf(255, 255, 255));
      if (ImGui::Selectable(combo.Items[i].c_str(), current)) combo.Pick(i);
      if (current) ImGui::PopStyleColor();
    }
    ImGui::EndPopup();
  }
}

}  // namespace tyrdysh
