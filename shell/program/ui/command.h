// The buttons pressed on the toolbar and in the dialogs, as commands that the
// program runs between frames.
#pragma once

namespace tyrdysh {

enum class Command { NewGame, Settings, Credits, FullScreen, StartGame, ApplySettings };

}  // namespace tyrdysh
