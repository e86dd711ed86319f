#include "dialog_frame.h"

#include <imgui_internal.h>  // FindWindowByName: where the drag has put a window before its Begin

#include <algorithm>
#include <cmath>

#include "classic_look.h"
#include "classic_shapes.h"
#include "classic_widgets.h"
#include "toolbar.h"

namespace tyrdysh {

namespace {

float CaptionHeight() { return ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2; }

}  // namespace

DialogFrame::DialogFrame(UiPass& pass, const char* name, const char* caption, DialogWindow& dialog,
                         DialogKeyboard& keyboard, ImVec2 clientSize, int buttonId, Command command,
                         std::vector<Command>& commands,
                         const std::function<std::optional<int>(PadButton)>& pad)
    : pass_(pass), name_(name), dialog_(dialog), keyboard_(keyboard), buttonId_(buttonId),
      command_(command), commands_(commands) {
  // For fingers the pass's font and frame padding make the caption and its
  // close box a finger high (ShellUi).
  top_ = CaptionHeight();
  const bool raised = dialog.TakeRaiseRequest();
  Place(caption, {clientSize.x, clientSize.y + top_}, raised);
  ImGui::SetNextWindowSize({clientSize.x, clientSize.y + top_});
  if (raised) ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_Text, ToFloat(White));  // caption text on the caption colour
  ImGui::Begin(caption, &open_,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNavInputs);
  ImGui::PopStyleColor();
  if (pass.Finger()) DrawFingerCloseBox(pass.Finger()->Mark);

  hasKeyboard_ = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  if (!hasKeyboard_) return;
  pass_.TakeKeyboard(name);
  if (pass_.Input().FeedTo(keyboard_, buttonId_, pad)) commands_.push_back(command_);
}

DialogFrame::~DialogFrame() {
  ImGui::End();
  if (!open_) dialog_.Close();
}

// Over ImGui's cross, which is as small as the text: a raised button face
// `side` across, centred where the close box takes the touch, with its cross.
void DialogFrame::DrawFingerCloseBox(int side) {
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  const float box = ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.x * 2;
  const ImVec2 centre{std::floor(pos.x + size.x - box / 2), std::floor(pos.y + top_ / 2)};
  const ImVec2 min = centre + ImVec2{-float(side / 2), -float(side / 2)},
               max = min + ImVec2{float(side), float(side)};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PushClipRect(pos, pos + size, false);
  dl->AddRectFilled(min, max, ButtonFace);
  DrawEdge(dl, min, max, false);
  const float arm = float(side) * 0.25f, pen = std::max(2.0f, float(side) / 12);
  dl->AddLine(centre + ImVec2{-arm, -arm}, centre + ImVec2{arm, arm}, Black, pen);
  dl->AddLine(centre + ImVec2{-arm, arm}, centre + ImVec2{arm, -arm}, Black, pen);
  dl->PopClipRect();
}

// Kept where it can be reached over the drawing area, and set before ImGui
// draws the frame: the place its drag gave in this pass is moved there before
// Begin lays out the caption, the title and the clip, which a place set after
// Begin would leave behind, moving the contents alone. The first showing is
// centred over the main window, on whole pixels as every later place is (the
// pens' lines drawn at half a pixel smear over three rows). The caption and
// the close box, at its right end where ImGui puts it, are named too.
void DialogFrame::Place(const char* caption, ImVec2 size, bool raised) {
  const ImGuiIO& io = ImGui::GetIO();
  // For fingers over the whole picture, toolbar included: the page has its commands.
  const int top = pass_.Finger() ? 0 : int(ToolBarHeight);
  const PixelRect area{0, top, int(io.DisplaySize.x), int(io.DisplaySize.y) - top};
  const ImGuiWindow* window = ImGui::FindWindowByName(caption);  // none before the first showing
  const ImVec2 pos = window ? window->Pos
                            : ImVec2{std::floor((io.DisplaySize.x - size.x) / 2),
                                     std::floor((io.DisplaySize.y - size.y) / 2)};
  const PixelRect now = ToPixels(pos, size);
  const int captionHeight = int(std::lround(top_));
  const PixelRect placed = PlaceDialog(now, captionHeight, area, raised || pass_.AreaResized());
  ImGui::SetNextWindowPos({float(placed.X), float(placed.Y)});

  const ImGuiStyle& style = ImGui::GetStyle();
  const float boxWidth = ImGui::GetFontSize() + style.FramePadding.x * 2;
  pass_.NameRect(name_ + ".caption", PixelRect{placed.X, placed.Y, placed.Width, captionHeight});
  // The close box takes the touch at the caption's right end, as ImGui lays it.
  pass_.NameRect(name_ + ".close", PixelRect{int(std::lround(placed.X + placed.Width - boxWidth)),
                                             placed.Y, int(std::lround(boxWidth)), captionHeight});
  // The caption's text: the dialogs' text height.
  pass_.NameRect(name_ + ".title",
                 ToPixels({placed.X + style.FramePadding.x, placed.Y + style.FramePadding.y},
                          {ImGui::CalcTextSize(caption).x, ImGui::GetFontSize()}));
}

ImVec2 DialogFrame::OnScreen(ImVec2 client) const { return ImGui::GetWindowPos() + InWindow(client); }

void DialogFrame::NameItem(std::string_view control) { pass_.NameItem(name_ + "." + std::string(control)); }

void DialogFrame::PushButton(const char* caption, std::string_view control, ImVec2 at, ImVec2 size) {
  if (BuildPushButton(*this, caption, buttonId_, control, at, size)) commands_.push_back(command_);
}

}  // namespace tyrdysh
