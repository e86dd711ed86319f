// A dialog's tool window: its caption and close box, its place where it can be
// reached over the drawing area, its keyboard, and its one push button's command.
#pragma once

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "dialog_keyboard.h"
#include "dialog_pad.h"
#include "command.h"
#include "ui_pass.h"

namespace tyrdysh {

class DialogFrame {
 public:
  // Begins the window of `dialog`, `clientSize` inside, centred over the main
  // window the first time; its controls are named "<name>.<control>". With the
  // keyboard it takes this pass's input (the pad's through `pad`), and a press
  // of its button `buttonId` gives `command`.
  DialogFrame(UiPass& pass, const char* name, const char* caption, DialogWindow& dialog,
              DialogKeyboard& keyboard, ImVec2 clientSize, int buttonId, Command command,
              std::vector<Command>& commands, const std::function<std::optional<int>(PadButton)>& pad);
  // Ends the window; closes the dialog when its close box was clicked.
  ~DialogFrame();
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  DialogKeyboard& Keyboard() { return keyboard_; }
  // The focus mark shows only while the dialog has the keyboard.
  bool ShowsFocus() const { return hasKeyboard_; }
  // Where a client position (y from under the caption) is in the window and on the screen.
  ImVec2 InWindow(ImVec2 client) const { return {client.x, client.y + top_}; }
  ImVec2 OnScreen(ImVec2 client) const;
  void NameItem(std::string_view control);
  // The dialog's push button: a click runs its command.
  void PushButton(const char* caption, std::string_view control, ImVec2 at, ImVec2 size);

 private:
  void Place(const char* caption, ImVec2 size, bool raised);
  void DrawFingerCloseBox(int side);

  UiPass& pass_;
  std::string name_;
  DialogWindow& dialog_;
  DialogKeyboard& keyboard_;
  int buttonId_;
  Command command_;
  std::vector<Command>& commands_;
  float top_ = 0;
  bool open_ = true;
  bool hasKeyboard_ = false;
};

}  // namespace tyrdysh
