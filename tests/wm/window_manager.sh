#!/usr/bin/env bash
# The program's window as a window manager (openbox) sees it, on its own Xvfb,
# with the helpers of tests/lib:
#   window_manager.sh <program> <scenario> <shot folder> <pointer probe> [<runner> ...]
# Linux: centred, title, refused, hover, pointer, pointer_kept, stalled,
# keymaps, second_screen, minimise, minimum; through
# the runner (Wine): minimise, minimum. The program is the scripted one, which
# says where its controls are. Every check waits for the state it expects,
# with a time-out that only catches a program that never gets there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
pointer_probe=$4
e2e_arguments "$1" "$2" "$3" openbox "${@:5}"

# The outer frame, after framed has read it: x,y wxh.
outer() { echo "$((wx - l)),$((wy - t)) $((ww + l + r))x$((wh + t + b))"; }

# Under openbox the first window's frame is centred on the screen (start_game
# waits for that).
scenario_centred() {
  start_xvfb 1280x1024
  start_game
  framed
  echo "ok: the first window's frame centred: $(outer) on 1280x1024"
}

# In the C locale, as in CI, WM_NAME holds the title too, as any tool reads it.
scenario_title() {
  start_xvfb 1024x768
  start_game env -u LANG -u LANGUAGE LC_ALL=C
  await "xdotool search --name finds the window" found_by_name "Тырдыш II"
  local name; name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
  [[ $name =~ ^WM_NAME\((COMPOUND_TEXT|UTF8_STRING)\)\ =\ \"Тырдыш\ II\"$ ]] || fail "$name"
  echo "ok: $name"
}

found_by_name() {
  seen="finds $(xdotool search --name "$1" 2>/dev/null | tr '\n' ' ')not $window"
  [ "$(xdotool search --name "$1" 2>/dev/null)" = "$window" ]
}

# A refused full screen leaves the window borderless, neither moved nor resized:
# the client area takes the place of the outer frame.
scenario_refused() {
  start_xvfb 600x400  # smaller than the 640 x 480 the game asks for
  start_game
  framed
  local before; before=$(outer)
  click_control full_screen_button
  # The error's message box (titled in _NET_WM_NAME only), dismissed.
  await "the message box" other_window_titled "Тырдыш II"
  xdotool key --window "$found" Return
  await "borderless at $before, as the frame was" borderless_at "$before"
}
borderless_at() {
  read_geometry || { no_window; return 1; }
  read -r l r t b <<<"$(frame_extents)"
  seen="$(outer) with frame $l $r $t $b"
  [ "$l $r $t $b" = "0 0 0 0" ] && [ "$(outer)" = "$1" ]
}

# A button of the toolbar, clicked, is lit only while the pointer stays on it.
scenario_hover() {
  start_xvfb 1024x768
  start_game
  await "the credits button shown" control_box credits_button
  local x y w h
  read -r x y w h <<<"$box"
  edge_row="$x $y $w 1"  # the button's top edge, the toolbar's grey while unlit
  shot plain
  edge=$(fraction plain $edge_row "$toolbar_grey")
  click_control credits_button
  await "lit under the pointer" button_lit yes lit
  xdotool mousemove $((wx + 300)) $((wy + toolbar_height / 2))
  await "unlit with the pointer elsewhere on the toolbar" button_lit no aside
  xdotool mousemove $((wx + x + w / 2)) $((wy + y + h / 2))
  await "lit again under the pointer" button_lit yes lit2
  xdotool mousemove 2 2  # outside the window
  await "unlit with the pointer outside the window" button_lit no outside
}
# A check on a new shot: the button's top edge is (yes) or is not (no) other
# than the toolbar's grey it was.   button_lit yes|no <shot>
button_lit() {
  shot "$2"
  seen="$(fraction "$2" $edge_row "$toolbar_grey") of its top edge grey, $edge before"
  if at_least "${seen%% *}" "$edge"; then [ "$1" = no ]; else [ "$1" = yes ]; fi
}

# The pointer is hidden over the drawing area, also while a dialog has the keyboard.
scenario_pointer() {
  start_xvfb 1024x768
  start_game
  xdotool mousemove $((wx + 200)) $((wy + toolbar_height / 2))
  await "pointer shown over the toolbar" pointer_is shown
  click_control settings_button  # the settings, active
  xdotool mousemove $((wx + 20)) $((wy + wh - 40))
  await "pointer hidden over the drawing area beside the active settings" pointer_is hidden
  await "the settings shown" control_box settings.caption
  local x y w h
  read -r x y w h <<<"$box"
  xdotool mousemove $((wx + x + w / 2)) $((wy + y + h / 2))
  await "pointer shown over the settings" pointer_is shown
}
pointer_is() {
  seen=$("$pointer_probe")
  [ "$seen" = "$1" ]
}

# The full-screen button leaves the pointer where the click left it on the
# screen, into full screen and back (SDL put it back at its place in the
# window, by where the window stood before the window manager moved it: 20
# pixels up). Judged once the window has been drawn in its new state: the
# switch, and whatever it did to the pointer, is over by then.
scenario_pointer_kept() {
  start_xvfb 1024x768
  start_game
  local n x y w h at
  for n in 1 2; do
    await "the full-screen button shown" control_box full_screen_button
    read -r x y w h <<<"$box"
    at="$((wx + x + w / 2)) $((wy + y + h / 2))"
    click_control full_screen_button
    await "drawn in full screen ($n)" drawn_at "0 0 1024 768"
    await "the pointer kept at $at into full screen ($n)" pointer_at $at
    await "the full-screen button shown in full screen" control_box full_screen_button
    read -r x y w h <<<"$box"
    at="$((x + w / 2)) $((y + h / 2))"
    click_control full_screen_button
    await "drawn in a frame again ($n)" drawn_framed
    await "the pointer kept at $at out of full screen ($n)" pointer_at $at
  done
}
pointer_at() {
  seen=$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')
  [ "$seen" = "$1 $2 " ]
}
# Checks: the client area at x y w h, or framed, and the toolbar drawn there.
drawn_at() {
  read_geometry || { no_window; return 1; }
  seen="${ww}x$wh at $wx,$wy"
  [ "$wx $wy $ww $wh" = "$1" ] && toolbar_drawn
}
drawn_framed() { read_geometry && framed && toolbar_drawn; }
toolbar_drawn() {
  shot drawn
  at_least "$(fraction drawn $(toolbar_plain) "$toolbar_grey")" 0.95
}

# Full screen left while the window manager is stalled (stopped, as on a busy
# desktop): the program places the window by its own guess of a frame (4
# pixels a side, a caption of 29), which the manager, once it goes on, takes as
# its frame's place: the client came to 5,49 at 1016 x 735, its bottom off the
# screen. Once the manager has drawn its own frame, the window must stand by it.
scenario_stalled() {
  start_xvfb 1024x768
  start_game
  click_control full_screen_button
  await "drawn in full screen" drawn_at "0 0 1024 768"
  await "the full-screen button shown in full screen" control_box full_screen_button
  local x y w h
  read -r x y w h <<<"$box"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  kill -STOP "$wm_pid"
  on_exit+=("ours $wm_pid && kill -CONT $wm_pid")  # a stopped manager would not end
  # The manager's grab would hold a real click until it goes on: this one is sent to the window.
  xdotool click --window "$window" 1
  # A fixed border: SDL gives the manager the size the program asks for as both minimum and maximum.
  await --or-return "placed while the manager is stopped" size_hinted "$((1024 - 8)) by $((768 - 33))" ||
    { kill -CONT "$wm_pid"; fail "$missed"; }
  kill -CONT "$wm_pid"
  await "the frame at 0,0 1024x768 once the manager went on" outer_drawn_at "0,0 1024x768"
}
size_hinted() {
  seen=$(xprop -id "$window" WM_NORMAL_HINTS | tr '\n\t' '  ')
  grep -q "minimum size: $1" <<<"$seen"
}
outer_drawn_at() {
  drawn_framed || return 1
  seen="$(outer) (frame $l $r $t $b)"
  [ "$(outer)" = "$1" ]
}

# Full screen and back a dozen times with the keyboard's map changed between
# each switch (as a layout switcher does): the window comes back framed each
# time, and a click after them still reaches the toolbar.
scenario_keymaps() {
  start_xvfb 1024x768
  start_game
  local n maps=(ru de us,ru fr us)
  for n in $(seq 1 12); do
    click_control full_screen_button
    await "drawn in full screen ($n)" drawn_at "0 0 1024 768"
    setxkbmap "${maps[$((n % 5))]}" || fail "setxkbmap ${maps[$((n % 5))]}"
    await "the full-screen button shown in full screen ($n)" control_box full_screen_button
    click_control full_screen_button
    await "drawn in a frame again ($n)" drawn_framed
    setxkbmap "${maps[$(((n + 2) % 5))]}" || fail "setxkbmap ${maps[$(((n + 2) % 5))]}"
  done
  click_control settings_button
  await "the settings opened by a click after the switches" control_box settings.caption
}

# DISPLAY naming a server's second screen: the window opens there (SDL put it
# on the first), framed by that screen's manager, and full screen covers it.
scenario_second_screen() {
  start_xvfb 1024x768 800x600
  start_game
  [ "$(xdotool search --screen 1 --onlyvisible --classname tyrdysh2 | head -n1)" = "$window" ] ||
    fail "the window is not on screen 1"
  framed
  echo "ok: framed on screen 1: $(outer)"
  await "the full-screen button shown" control_box full_screen_button
  local x y w h
  read -r x y w h <<<"$box"
  # xdotool moves the pointer on screen 0 unless told.
  xdotool mousemove --screen 1 $((wx + x + w / 2)) $((wy + y + h / 2)) click 1
  await "full screen covers screen 1" drawn_at "0 0 800 600"
}

# Minimised and restored, the window comes back where it was, every time.
scenario_minimise() {
  start_xvfb 1280x1024
  start_game
  local before="$wx,$wy ${ww}x$wh" n
  for n in 1 2 3; do
    xdotool windowminimize "$window"
    await "minimised ($n)" minimised yes
    # Wine, in the program's own thread, takes the minimised window's place out
    # of its hints: the program has seen the minimising by then.
    ! under_wine || await "Wine took the window minimised ($n)" place_hinted no
    xdotool windowactivate "$window"
    await "restored ($n) at $before" restored_at "$before"
  done
}
# Checks: the window is minimised (yes) or not (no); its hints give a place
# (yes) or none (no); it is shown again at $1.
minimised() {
  seen=$(xprop -id "$window" _NET_WM_STATE)
  if grep -q _NET_WM_STATE_HIDDEN <<<"$seen"; then [ "$1" = yes ]; else [ "$1" = no ]; fi
}
place_hinted() {
  seen=$(xprop -id "$window" WM_NORMAL_HINTS)
  if grep -q "specified location" <<<"$seen"; then [ "$1" = yes ]; else [ "$1" = no ]; fi
}
restored_at() {
  minimised no || return 1
  read_geometry || { no_window; return 1; }
  seen="at $wx,$wy ${ww}x$wh"
  [ "$wx,$wy ${ww}x$wh" = "$1" ]
}

# The 400 x 350 outer minimum holds also where the system's own hint is missing
# (Wine tells the window manager none). Under Wine the program's frame is
# Windows' own for a sizeable window (4 pixels a side, 23 for the caption and
# top), not the window manager's: the client area is 392 x 323.
scenario_minimum() {
  start_xvfb 1280x1024
  start_game
  xdotool windowsize "$window" 200 150
  if under_wine; then
    await "client area 392x323, the minimum for Windows' frame" size_is 392 323
  else
    await "outer size held at the minimum 400x350" outer_size_is 400x350
  fi
}

"scenario_$scenario"
