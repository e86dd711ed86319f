// The test hook of tyrdysh2_pad: the real program, built from the same shell
// sources, with SDL_PollEvent wrapped at link time (-Wl,--wrap) so that a
// virtual game controller can be plugged in, pressed and pulled out while the
// program runs. The test appends commands, one a line, to the file named by
// TYRDYSH_PAD_COMMANDS; each is carried out once, at the next event poll
// after it appears:
//   plug | unplug | down <button> | up <button> | axis <axis> <value>
// with SDL's names for buttons and axes (a, b, start, dpdown, leftx,
// righttrigger, ...); sticks take -32768..32767, triggers 0..32767.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int __real_SDL_PollEvent(SDL_Event* event);

namespace {

class PadDriver {
 public:
  // Carries out the commands appended since the last call.
  void Poll() {
    const char* path = SDL_getenv("TYRDYSH_PAD_COMMANDS");
    if (!path) return;
    std::ifstream file(path);
    file.seekg(offset_);
    std::string line;
    // Only whole lines: the test may be writing the next one.
    while (file.peek() != EOF && std::getline(file, line) && !file.eof()) {
      offset_ = file.tellg();
      Carry(line);
    }
  }

 private:
  void Carry(const std::string& line) {
    std::istringstream words(line);
    std::string verb, name;
    int value = 0;
    words >> verb >> name >> value;
    if (verb == "plug") Plug();
    else if (verb == "unplug") Unplug();
    else if (verb == "down" || verb == "up") Press(name, verb == "down");
    else if (verb == "axis") Move(name, value);
    else return Report("unknown command: " + line);
    Report(line);
  }

  void Plug() {
    if (joystick_) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;  // buttons and axes in SDL's order
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joystick_) return Report(std::string("no virtual pad: ") + SDL_GetError());
    Move("lefttrigger", 0);
    Move("righttrigger", 0);
  }

  void Unplug() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }

  void Press(const std::string& name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (joystick_ && button != SDL_CONTROLLER_BUTTON_INVALID)
      SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

  void Move(const std::string& name, int value) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (!joystick_ || axis == SDL_CONTROLLER_AXIS_INVALID) return;
    // The controller spreads a trigger over the joystick axis's whole range.
    const bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(trigger ? value * 2 - 32768 : value));
  }

  static void Report(const std::string& text) { std::fprintf(stderr, "pad: %s\n", text.c_str()); }

  std::streamoff offset_ = 0;
  SDL_Joystick* joystick_ = nullptr;
};

PadDriver driver;

}  // namespace

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
  // Once a pass of the message loop: its first poll, the one before the events.
  static Uint64 lastPoll = 0;
  const Uint64 now = SDL_GetTicks64();
  if (now != lastPoll) driver.Poll();
  lastPoll = now;
  return __real_SDL_PollEvent(event);
}
