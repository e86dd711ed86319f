#!/usr/bin/env bash
# The program's window as a window manager (openbox) sees it, on its own Xvfb:
#   window_manager.sh <program> <scenario> <shot folder> <pointer probe> [<runner> ...]
# Linux: centred, title, refused, hover, pointer, pointer_kept, stalled, second_screen, minimise, minimum; through
# the runner (Wine): minimise, minimum. Every check waits for the state it expects, with
# a time-out that only catches a program that never gets there.
set -euo pipefail
program=$1 scenario=$2 shots=$3 pointer_probe=$4
runner=("${@:5}")
tag=wm-$scenario${runner[0]:+-wine}
mkdir -p "$shots"
rm -f "$shots/$tag"-*.png

pids=()
cleanup() {
  local i
  # Each ends before the one started before it (the program before its display);
  # one that has ended already is left, as lib.sh's `stop` says why.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    ours "${pids[i]}" || continue
    kill "${pids[i]}" 2>/dev/null || continue
    wait "${pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL [$tag]: $*" >&2; exit 1; }
ours() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  set -- ${stat##*) }  # after the command's name: state, parent, ...
  [ "$2" = $$ ]
}

# Repeats a test (a shell command) every 0.1 s until it holds, for up to $1 s.
await() {
  local seconds=$1 n
  shift
  for n in $(seq $((seconds * 10))); do
    if eval "$*"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# start_xvfb <size> [<second screen's size>]: with a second screen, DISPLAY names it (:N.1).
start_xvfb() {
  local fifo; fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" ${2:+-screen 1 "$2x24"} -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 30 number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number${2:+.1}"
  local named=${2:-$1}
  screen_w=${named%x*} screen_h=${named#*x}
  # Once in a while openbox, started beside others, ends at once: it is given three tries.
  local try
  for try in 1 2 3; do
    openbox >/dev/null 2>&1 &
    pids+=($!)
    await 10 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' && return 0
    kill "${pids[-1]}" 2>/dev/null || true
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
  done
  fail "openbox did not start"
}

# The game's window, once the window manager has framed it and, on X11, the
# program has centred it by that frame: until then the window stands, and is
# drawn, where the manager put it (on a 600 x 400 screen 13 pixels lower, and a
# click meant for the toolbar lands below it). Wine knows its frame before.
start_game() {
  SDL_AUDIODRIVER=dummy "$@" "${runner[@]}" "$program" 2>"$shots/$tag-stderr.txt" &
  game_pid=$!
  pids+=($game_pid)
  await 60 'window=$(xdotool search --onlyvisible --classname tyrdysh2 2>/dev/null | head -n1) && [ -n "$window" ]' ||
    fail "no window"
  await 30 'read_frame && [ "$ft" -gt 0 ]' || fail "never framed"
  [ -n "${runner[0]:-}" ] || await 30 frame_centred || fail "frame at $(outer) ($fl $fr $ft $fb) on ${screen_w}x$screen_h, never centred"
  await 30 'window_drawn' || fail "the toolbar never drawn"
}

# The client area on the screen (wx wy ww wh) and the frame round it (fl fr ft fb).
read_geometry() {
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "wx=" $4 }
    /Absolute upper-left Y/ { print "wy=" $4 } /Width:/ { print "ww=" $2 } /Height:/ { print "wh=" $2 }')"
}
read_frame() {
  read_geometry
  read -r fl fr ft fb <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')"
  [ -n "$fb" ]
}
outer() { echo "$((wx - fl)),$((wy - ft)) $((ww + fl + fr))x$((wh + ft + fb))"; }

shot() { import -window root "$shots/$tag-$1.png"; }
# Fraction of the pixels of a region (client pixels x y w h) of a shot that pass an fx test.
fraction() {
  convert "$shots/$tag-$1.png" -crop "${4}x${5}+$((wx + $2))+$((wy + $3))" +repage -fx "$6" -format "%[fx:mean]" info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
toolbar_grey='abs(r-200/255)<0.03&&abs(g-200/255)<0.03&&abs(b-200/255)<0.03'
window_drawn() { read_geometry && shot drawn && at_least "$(fraction drawn 100 4 200 18 "$toolbar_grey")" 0.95; }

# The toolbar's buttons, 0 to 3, at their centres.
button_x() { echo $((13 + 23 * $1)); }
click_button() { xdotool mousemove $((wx + $(button_x "$1"))) $((wy + 13)) click 1; }

# The frame centred on the screen.
frame_centred() {
  read_frame &&
    [ "$(outer)" = "$(((screen_w - ww - fl - fr) / 2)),$(((screen_h - wh - ft - fb) / 2)) $((ww + fl + fr))x$((wh + ft + fb))" ]
}
scenario_centred() {
  start_xvfb 1280x1024
  start_game  # waits for the frame centred
  echo "ok: the first window's frame centred: $(outer) on ${screen_w}x$screen_h"
}

# In the C locale, as in CI, WM_NAME holds the title too, as any tool reads it.
scenario_title() {
  start_xvfb 1024x768
  start_game env -u LANG -u LANGUAGE LC_ALL=C
  await 20 '[ "$(xdotool search --name "Тырдыш II" 2>/dev/null)" = "$window" ]' ||
    fail "xdotool search --name finds $(xdotool search --name "Тырдыш II" | tr '\n' ' ')not $window"
  echo "ok: xdotool search --name finds the window"
  local name; name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
  [[ $name =~ ^WM_NAME\((COMPOUND_TEXT|UTF8_STRING)\)\ =\ \"Тырдыш\ II\"$ ]] || fail "$name"
  echo "ok: $name"
}

# The first top-level window but the game's whose _NET_WM_NAME is $1.
other_window_titled() {
  local id
  for id in $(xwininfo -root -tree | awk '$1 ~ /^0x/ { print $1 }'); do
    [ "$((id))" -ne "$window" ] || continue
    xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\"" && { echo "$id"; return 0; }
  done
  return 0
}

# A refused full screen leaves the window borderless, neither moved nor resized:
# the client area takes the place of the outer frame.
scenario_refused() {
  start_xvfb 600x400  # smaller than the 640 x 480 the game asks for
  start_game
  local before; before=$(outer)
  click_button 3
  # The error's message box (titled in _NET_WM_NAME only), dismissed.
  local box=
  await 20 'box=$(other_window_titled "Тырдыш II") && [ -n "$box" ]' ||
    fail "no message box; the program said: $(tail -n 3 "$shots/$tag-stderr.txt")"
  xdotool key --window "$box" Return
  await 20 'read_frame && [ "$fl $fr $ft $fb" = "0 0 0 0" ] && [ "$(outer)" = "$before" ]' ||
    fail "after the refusal: $(outer) with frame $fl $fr $ft $fb, before $before"
  echo "ok: borderless at $before, as the frame was"
}

# A button of the toolbar, clicked, is lit only while the pointer stays on it.
scenario_hover() {
  start_xvfb 1024x768
  start_game
  local x; x=$(button_x 2)
  shot plain
  local edge; edge=$(fraction plain $((x - 11)) 2 22 1 "$toolbar_grey")
  click_button 2
  # Lit under the pointer: its top edge is no longer the toolbar's grey.
  await 20 'shot lit && ! at_least "$(fraction lit $((x - 11)) 2 22 1 "$toolbar_grey")" "$edge"' ||
    fail "the button was never lit"
  echo "ok: lit under the pointer"
  xdotool mousemove $((wx + 300)) $((wy + 13))
  await 20 'shot aside && at_least "$(fraction aside $((x - 11)) 2 22 1 "$toolbar_grey")" "$edge"' ||
    fail "still lit with the pointer elsewhere on the toolbar"
  echo "ok: unlit with the pointer elsewhere on the toolbar"
  xdotool mousemove $((wx + x)) $((wy + 13))
  await 20 'shot lit2 && ! at_least "$(fraction lit2 $((x - 11)) 2 22 1 "$toolbar_grey")" "$edge"' ||
    fail "not lit again under the pointer"
  xdotool mousemove 2 2  # outside the window
  await 20 'shot outside && at_least "$(fraction outside $((x - 11)) 2 22 1 "$toolbar_grey")" "$edge"' ||
    fail "still lit with the pointer outside the window"
  echo "ok: unlit with the pointer outside the window"
}

# The pointer is hidden over the drawing area, also while a dialog has the keyboard.
scenario_pointer() {
  start_xvfb 1024x768
  start_game
  xdotool mousemove $((wx + 200)) $((wy + 13))
  await 20 '[ "$("$pointer_probe")" = shown ]' || fail "pointer hidden over the toolbar"
  click_button 1  # the settings, active
  xdotool mousemove $((wx + 20)) $((wy + wh - 40))
  await 20 '[ "$("$pointer_probe")" = hidden ]' || fail "pointer shown over the drawing area beside the settings"
  echo "ok: pointer hidden over the drawing area beside the active settings"
  xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))
  await 20 '[ "$("$pointer_probe")" = shown ]' || fail "pointer hidden over the settings"
  echo "ok: pointer shown over the settings"
}

# The full-screen button leaves the pointer where the click left it on the
# screen, into full screen and back (SDL put it back at its place in the
# window, by where the window stood before the window manager moved it: 20
# pixels up). Judged once the window has been drawn in its new state: the
# switch, and whatever it did to the pointer, is over by then.
pointer_is() { [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$1 $2 " ]; }
full_screen_drawn() { read_geometry && [ "$wx $wy $ww $wh" = "0 0 $screen_w $screen_h" ] && window_drawn; }
framed_drawn() { read_frame && [ "$ft" -gt 0 ] && window_drawn; }
scenario_pointer_kept() {
  start_xvfb 1024x768
  start_game
  local n x y
  for n in 1 2; do
    x=$((wx + $(button_x 3))) y=$((wy + 13))
    click_button 3
    await 20 full_screen_drawn || fail "never drawn in full screen ($n)"
    pointer_is $x $y || fail "into full screen ($n) the pointer moved from $x,$y to $(xdotool getmouselocation)"
    x=$(button_x 3) y=13
    click_button 3
    await 20 framed_drawn || fail "never drawn in a frame again ($n)"
    pointer_is $x $y || fail "out of full screen ($n) the pointer moved from $x,$y to $(xdotool getmouselocation)"
    echo "ok: the pointer kept its place into full screen and back ($n)"
  done
}

# Full screen left while the window manager is stalled (stopped, as on a busy
# desktop): the program places the window by its own guess of a frame (4
# pixels a side, a caption of 29), which the manager, once it goes on, takes as
# its frame's place: the client came to 5,49 at 1016 x 735, its bottom off the
# screen. Once the manager has drawn its own frame, the window must stand by it.
scenario_stalled() {
  start_xvfb 1024x768
  local manager=${pids[-1]} placed=
  start_game
  click_button 3
  await 20 full_screen_drawn || fail "never drawn in full screen"
  xdotool mousemove "$(button_x 3)" 13
  kill -STOP "$manager"
  # The manager's grab would hold a real click until it goes on: this one is sent to the window.
  xdotool click --window "$window" 1
  # A fixed border: SDL gives the manager the size the program asks for as both minimum and maximum.
  if await 20 'xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: $((screen_w - 8)) by $((screen_h - 33))"'; then
    placed=yes
  fi
  kill -CONT "$manager"
  [ -n "$placed" ] || fail "never placed while the manager was stopped: $(xprop -id "$window" WM_NORMAL_HINTS | tr '\n\t' '  ')"
  await 20 'framed_drawn && [ "$(outer)" = "0,0 ${screen_w}x$screen_h" ]' ||
    fail "the frame at $(outer) ($fl $fr $ft $fb) once the manager went on, not 0,0 ${screen_w}x$screen_h"
  echo "ok: the frame at $(outer) once the manager went on"
}

# DISPLAY naming a server's second screen: the window opens there (SDL put it
# on the first), framed by that screen's manager, and full screen covers it.
scenario_second_screen() {
  start_xvfb 1024x768 800x600
  start_game
  [ "$(xdotool search --screen 1 --onlyvisible --classname tyrdysh2 | head -n1)" = "$window" ] ||
    fail "the window is not on screen 1"
  echo "ok: framed and centred on screen 1: $(outer)"
  # xdotool moves the pointer on screen 0 unless told.
  xdotool mousemove --screen 1 $((wx + $(button_x 3))) $((wy + 13)) click 1
  await 20 full_screen_drawn || fail "full screen at $wx,$wy ${ww}x$wh, not the second screen's ${screen_w}x$screen_h"
  echo "ok: full screen covers screen 1, ${screen_w}x$screen_h"
}

# Minimised and restored, the window comes back where it was, every time.
scenario_minimise() {
  start_xvfb 1280x1024
  start_game
  read_geometry
  local before="$wx,$wy ${ww}x$wh" n
  for n in 1 2 3; do
    xdotool windowminimize "$window"
    await 20 'xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN' || fail "not minimised ($n)"
    # Wine, in the program's own thread, takes the minimised window's place out
    # of its hints: the program has seen the minimising by then.
    [ -z "${runner[0]:-}" ] || await 20 '! xprop -id "$window" WM_NORMAL_HINTS | grep -q "specified location"' ||
      fail "Wine never took the window minimised ($n)"
    xdotool windowactivate "$window"
    await 20 '! xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && read_geometry &&
      [ "$wx,$wy ${ww}x$wh" = "$before" ]' || fail "restored ($n) at $wx,$wy ${ww}x$wh, was at $before"
    echo "ok: restored ($n) at $before"
  done
}

# The 400 x 350 outer minimum holds also where the system's own hint is missing
# (Wine tells the window manager none). Under Wine the program's frame is
# Windows' own for a sizeable window (4 pixels a side, 23 for the caption and
# top), not the window manager's: the client area is 392 x 323.
scenario_minimum() {
  start_xvfb 1280x1024
  start_game
  xdotool windowsize "$window" 200 150
  if [ -n "${runner[0]:-}" ]; then
    await 20 'read_geometry && [ "${ww}x$wh" = 392x323 ]' || fail "client area ${ww}x$wh, expected 392x323"
    echo "ok: client area 392x323, the minimum for Windows' frame"
  else
    await 20 'read_frame && [ $((ww + fl + fr)) -eq 400 ] && [ $((wh + ft + fb)) -eq 350 ]' ||
      fail "outer size $((ww + fl + fr))x$((wh + ft + fb)), expected the minimum 400x350"
    echo "ok: outer size 400x350"
  fi
}

"scenario_$scenario"
