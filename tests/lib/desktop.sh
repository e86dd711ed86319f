# The helpers of the scripts that run the program on an X server of their own
# (tests/e2e, tests/wm, tests/e2e/quit, tests/windows, tests/scripted/run.sh),
# bare or under a window manager, and drive it with xdotool: the server, the
# window manager, Wine's server, the program's window and its controls, the
# focus and the program's standard error. Besides those of common.sh.
#   source desktop.sh; e2e_arguments "$@"
#   <script> <program> <scenario> <shot folder> [openbox] [<runner> ...]
# The program is started through the runner when one is given (tests/windows/wine-run
# and its prefix, for the Windows program).
#
# Files, one naming for every script: <shot folder>/<tag>-<name>.png for the
# shots and <tag>-stderr.txt for the program's standard error, where the tag is
# the scenario, after "openbox." under the window manager (as in the tests' names).
#
# The scripted program (tyrdysh2_script) says where each of its controls is on
# its standard error (script_player.cpp): the scripts click a control by its
# name (click_control), never at a place of their own reckoning. Only a
# scenario that must show that something does NOT happen watches for a fixed
# time, and says so.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

e2e_arguments() {
  program=$1 scenario=$2 shots=$3 wm=
  shift 3
  if [ "${1:-}" = openbox ]; then wm=openbox; shift; fi
  runner=("$@")
  tag=${wm:+$wm.}$scenario
  mkdir -p "$shots"
  rm -rf "$shots/$tag"-*
  trap cleanup EXIT
}

stderr_file() { echo "$shots/$tag-stderr.txt"; }

# Xvfb picks a free display number itself and writes it to the pipe; then the
# window manager, if any, and under Wine a settled wineserver. A scenario may
# set more of Xvfb's options first (xvfb_options).
# With a second screen's size, DISPLAY names that screen (:N.1).
#   start_xvfb [<size> [<second screen's size>]]
xvfb_options=()
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: the server keeps its root window's properties (the desktop's
  # resources) when its last client leaves.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" ${2:+-screen 1 "$2x24"} -nolisten tcp -noreset \
    "${xvfb_options[@]}" 3>"$fifo" >/dev/null 2>&1 &
  stop_at_exit $!
  read -r -t "$patience" number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number${2:+.1}"
  [ -z "$wm" ] || start_wm
  if under_wine; then settle_wine_server; fi
}

# The window manager, once it has announced itself on the root window. Once
# in a while openbox, started beside others, ends at once: it is started
# again, three times at the most.
start_wm() {
  wm_tries=0
  await "$wm manages the screen" wm_announced
}
wm_announced() {
  if [ "${wm_tries:-0}" -eq 0 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    [ "$wm_tries" -lt 3 ] || { seen="$wm ended at once, $wm_tries times"; return 2; }
    "$wm" >/dev/null 2>&1 &
    wm_pid=$!
    stop_at_exit "$wm_pid"
    wm_tries=$((wm_tries + 1))
  fi
  seen=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)
  grep -q "window id" <<<"$seen"
}

# Under Wine each scenario starts from a settled server (one left by an
# earlier test has ended) and, at its end, waits for its own to end. A server
# kept for the scenario, as for the headless tests (tests/windows/wine-ctest), did
# not fit here: Wine's services, started before the program, still ran beside
# it on two cores, and a script that died without its clean-up left the server
# running for ever; in a scenario no Wine program starts while the last one's
# server ends (each waits with `wineserver -w` where one follows another).
under_wine() { [ ${#runner[@]} -gt 1 ] && [ "${runner[0]##*/}" = wine-run ]; }
settle_wine_server() {
  export WINEPREFIX=${runner[1]}
  "${runner[@]}"  # makes the prefix on first use
  wineserver -w
  on_exit+=("wineserver -w")
}

# Scales the desktop to $1 dots per inch (192: 200 %) as the desktops do: the
# X server's Xft.dpi resource (what `xrdb -merge` sets), or under Wine its
# LogPixels, read by the next wineserver.
set_desktop_dpi() {
  if under_wine; then
    "${runner[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
      fail "LogPixels not set"
    wineserver -w
  else
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$1")"
  fi
}

# A length in design pixels in the window's pixels at the desktop's scale.
scaled() { awk -v v="$1" -v s="${scale:-1}" 'BEGIN { printf "%d", v * s }'; }
size_is() {
  read_geometry || { no_window; return 1; }
  seen="${ww}x$wh"
  [ "$ww $wh" = "$1 $2" ]
}

# Starts the game (behind an optional wrapper) and waits for its window, in
# place and drawn.
start_game() {
  SDL_AUDIODRIVER=dummy "$@" "${runner[@]}" "$program" 2>"$(stderr_file)" &
  game_pid=$!
  stop_at_exit "$game_pid"
  await "the program's window" window_of_class tyrdysh2
  window=$found
  wx= wy= ww= wh=
  await "the window drawn where it stays" window_settled
}

# The first visible window of a class (the X window's class name).
window_of_class() {
  found=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -n1 || true)
  seen=${found:-none}
  [ -n "$found" ] && return 0
  [ "$1" != tyrdysh2 ] || kill -0 "$game_pid" 2>/dev/null && return 1
  local status=0
  wait "$game_pid" || status=$?
  fail "the program ended without a window, status $status: $(tail -n 5 "$(stderr_file)")"
}

# The same place and size as at the last look, and the toolbar drawn there.
# Under a window manager the window is first shown where the manager framed
# it, and drawn there, until the program has seen the frame and centred the
# window by it: a click or a region taken before then misses (13 pixels up
# on a 600 x 400 screen, seen under load). So there it is the frame centred on
# the screen too. Wine centres by Windows' own frame, which the manager's
# extents do not show.
window_settled() {
  local before="$wx $wy $ww $wh"
  read_geometry || { no_window; return 1; }
  seen="${ww}x$wh at $wx,$wy"
  [ "$before" = "$wx $wy $ww $wh" ] || return 1
  if [ -n "$wm" ] && ! under_wine; then frame_centred || return 1; fi
  shot started
  at_least "$(fraction started $(toolbar_plain) "$toolbar_grey")" 0.95
}
# A check: the window manager's frame round the window centred on the screen.
frame_centred() {
  local l r t b screen_w screen_h
  read -r l r t b <<<"$(frame_extents)"
  # The screen DISPLAY names (xdpyinfo lists every screen's).
  read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
  seen="${ww}x$wh at $wx,$wy, frame ${l:-none} $r $t $b on ${screen_w}x$screen_h"
  [ -n "$b" ] &&
    [ $((wx - l)) -eq $(((screen_w - ww - l - r) / 2)) ] && [ $((wy - t)) -eq $(((screen_h - wh - t - b) / 2)) ]
}
# What a look that found no window saw: a program that has ended fails at once.
no_window() {
  seen="no window"
  kill -0 "$game_pid" 2>/dev/null && return 0
  local status=0
  wait "$game_pid" || status=$?
  fail "the program's window gone: the program ended, status $status: $(tail -n 5 "$(stderr_file)")"
}

# Client area of the window on the screen: wx wy ww wh (xwininfo's absolute
# place; xdotool's is off by the frame under a reparenting window manager).
read_geometry() {
  local info
  info=$(xwininfo -id "$window" 2>/dev/null) || return 1
  eval "$(awk '/Absolute upper-left X/ { print "wx=" $4 } /Absolute upper-left Y/ { print "wy=" $4 }
    /Width:/ { print "ww=" $2 } /Height:/ { print "wh=" $2 }' <<<"$info")"
}
# A check: the client area at $1,$2, $3 x $4.
geometry_is() {
  read_geometry || { no_window; return 1; }
  seen="${ww}x$wh at $wx,$wy"
  [ "$wx $wy $ww $wh" = "$1 $2 $3 $4" ]
}

# The window manager's frame of the game's window: left right top bottom.
frame_extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}
# Checks on the frame (l r t b: its left, right, top and bottom widths).
framed() {
  read -r l r t b <<<"$(frame_extents)"
  seen="frame $l $r $t $b"
  [ "${t:-0}" -gt 0 ] && [ "${l:-0}" -gt 0 ]
}
outer_size_is() {
  read_geometry && framed || return 1
  seen="$((ww + l + r))x$((wh + t + b))"
  [ "$seen" = "$1" ]
}

# Visible top-level windows whose title (_NET_WM_NAME, as a window manager
# reads it) is $1: WM_NAME holds no Cyrillic in the C locale.
windows_titled() {
  local id
  for id in $(xwininfo -root -tree | awk '$1 ~ /^0x/ { print $1 }'); do
    xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\"" &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
  return 0
}
# A check: a visible window titled $1 other than the game's; found is its id.
other_window_titled() {
  found=$(windows_titled "$1" | grep -vix "$(printf '0x%x' "$window")" | head -n1 || true)
  seen=${found:-none}
  [ -n "$found" ]
}
no_other_window_titled() { ! other_window_titled "$1"; }

# Another program's window at the upper left of the screen; other is its id.
start_other_program() {
  xmessage -geometry 200x60+0+0 "another application" &
  stop_at_exit $!
  await "another program's window" window_of_class xmessage
  other=$found
}

# Another program takes the focus once the scripted program's scenario waits
# for it to leave (AwaitRefocus): a slow start (Wine under load) could
# otherwise lose it before then, and the program, inactive, never look again.
leave_for_other_program() {
  await "the script waiting for the focus to leave" reported "script: waiting for the focus to leave and come back"
  start_other_program
  focus "$other"
}

# Gives a window the focus the way the desktop would.
focus() {
  if [ -n "$wm" ]; then xdotool windowactivate --sync "$1"; else xdotool windowfocus --sync "$1"; fi
}

# The controls as the scripted program last said they were, for the window's
# present size: control_box <name> leaves the control's x y w h (client
# pixels) in `box`. A report still being written, or one for another size of
# the window (the program has not drawn at the new size yet), is not taken.
control_box() {
  read_geometry || { no_window; return 1; }
  local said
  said=$(program_said)
  [ -z "$said" ] || [ "$(tail -c 1 "$(stderr_file)" | tr -d '\r')" = "" ] || said=$(sed '$d' <<<"$said")
  box=$(awk -v name="$1" -v size="${ww}x$wh" '
    $0 == "script: controls in " size { open = 1; here = ""; next }
    /^script: controls in / { open = 0; next }
    open && $1 == "control" && $2 == name && NF == 6 { here = $3 " " $4 " " $5 " " $6 }
    open && $0 == "script: controls end" { last = here; open = 0 }
    END { print last }' <<<"$said")
  seen=${box:-"no control $1 said for ${ww}x$wh"}
  [ -n "$box" ]
}
# Clicks the centre of a control of the program's, by its name.
click_control() {
  await "control $1 shown" control_box "$1"
  local x y w h
  read -r x y w h <<<"$box"
  click_at $((x + w / 2)) $((y + h / 2))
}
# A dialog's caption, less two pixels of the frame at each end, while the
# dialog is shown: caption_of <dialog> leaves its region in `caption`.
caption_of() {
  await "the $1 dialog's caption shown" control_box "$1.caption"
  local x y w h
  read -r x y w h <<<"$box"
  caption="$((x + 2)) $y $((w - 4)) $h"
}

# Clicks at a point of the client area.
click_at() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }

# Holds a key until the program has drawn twice while it was down, so that at
# least one whole frame saw it held: a tap inside one event pump would be missed.
hold() {
  xdotool keydown "$1"
  await "a frame drawn with $1 held" picture_moving "held_$1_a"
  await "another frame drawn with $1 held" picture_moving "held_$1_b"
  xdotool keyup "$1"
}

shot() { import -window root "$(shot_file "$1")"; }

# Checks on a new shot: the share of the region's pixels that pass the test is
# at least, or below, the limit.   <shot> <region> <test> <limit>
shows_at_least() {
  shot "$1"
  seen=$(fraction "$1" $2 "$3")
  at_least "$seen" "$4"
}
shows_below() {
  shot "$1"
  seen=$(fraction "$1" $2 "$3")
  below "$seen" "$4"
}
# Waits for a picture: see_at_least|see_below <what> <shot> <region> <test> <limit>.
see_at_least() { await "$1 (at least $5)" shows_at_least "${@:2}"; }
see_below() { await "$1 (below $5)" shows_below "${@:2}"; }

# Pixels that differ between two shots inside the client area.
client_diff() {
  local crop="${ww}x${wh}+$wx+$wy" name
  for name in "$1" "$2"; do
    convert "$(shot_file "$name")" -crop "$crop" +repage "$shots/$tag-$name-client.png"
  done
  compare -metric AE "$shots/$tag-$1-client.png" "$shots/$tag-$2-client.png" null: 2>&1 || true
}
# A check on two shots taken one after the other (<name>1, <name>2): the
# program draws.
picture_moving() {
  shot "${1}1"
  shot "${1}2"
  seen="$(client_diff "${1}1" "${1}2") pixels changed"
  at_least "${seen%% *}" 20
}

# Checks on the program's process: it has ended; exit_status is its status.
program_ended() {
  seen="still running"
  kill -0 "$game_pid" 2>/dev/null && return 1
  exit_status=0
  wait "$game_pid" || exit_status=$?
  seen="exit status $exit_status"
}
expect_clean_exit() {  # how it was asked to end
  await "the program ends after $1" program_ended
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after $1"
  echo "ok: exit status 0 after $1"
}

# The program's standard error so far, its lines without Wine's \r.
program_said() { tr -d '\r' <"$(stderr_file)"; }
# A check: the program's standard error has the line $1, or with -E a line
# that matches the expression $2; one that has ended without it never will.
reported() {
  local how=(-xF)
  [ "$1" != -E ] || { how=(-E); shift; }
  seen=$(program_said | tail -n 1)
  grep -q "${how[@]}" -e "$1" < <(program_said) && return 0
  kill -0 "$game_pid" 2>/dev/null || { seen="ended without it; last: $seen"; return 2; }
  return 1
}
# A check: the scripted program has judged its scenario and passed; a failed
# one fails at once, with its first failure.
script_passed() {
  local status=0
  reported "script: passed" || status=$?
  [ "$status" -ne 0 ] || return 0
  ! reported "script: failed" || fail "$(program_said | grep -m1 '^FAIL' || echo "script: failed")"
  return "$status"
}

# The scripted program at rest, its scenario waiting for the focus to come
# back (AwaitRefocus), reports each pass it runs with the pictures it has shown
# so far and where the pointer is. The pointer moved over its drawing area
# wakes it for a pass: wake_at <x> <y> (client pixels, a point not used before)
# moves it there and waits for that pass; pictures is the number it gave, the
# pictures shown before it.
wake_at() {
  xdotool mousemove $((wx + $1)) $((wy + $2))
  await "a pass with the pointer at $1,$2" pass_reported "$1" "$2"
}
pass_reported() {
  local line
  line=$(program_said | grep -E "the pointer at $1,$2\$" | tail -n 1 || true)
  seen=${line:-"no pass with the pointer there"}
  [ -n "$line" ] || return 1
  pictures=$(sed 's/.*after picture \([0-9]*\),.*/\1/' <<<"$line")
}
passes_while_away() { program_said | grep -c '^script: a pass while away' || true; }
# The points the pointer wakes the program at, along a line through the middle
# of the client area, below the toolbar and clear of it.
wake_point() { echo $((ww / 2 - 50 + 20 * $1)) $((wh / 2)); }

# Once the focus has left, the program has seen it go and has run a pass after it.
await_rest() {
  await "the program sees the focus leave" reported "script: the focus is elsewhere"
  wake_at $(wake_point 0)
}

# Once another window has the focus: woken by the pointer four times, the
# program draws nothing and keeps its last picture.   expect_rest <shot name>
expect_rest() {
  await_rest
  local first=$pictures i
  shot "${1}1"
  for i in 1 2 3 4; do wake_at $(wake_point "$i"); done
  # The pass for the last point follows the four before it.
  expect_below "pictures drawn in four passes woken by the pointer while another window has the focus" \
    $((pictures - first)) 1
  shot "${1}2"
  expect_below "pixels changed while another window has the focus" "$(client_diff "${1}1" "${1}2")" 1
  judge_at_least "last picture kept on screen" "${1}2" "$(banner)" "$bright" 0.08
}

# The path a player takes through the program's dialogs, for the scripts that
# watch what the system sees of it (nofiles, on each system): a game started
# from the new-game dialog, the settings dialog opened and closed, the ship turned.
play_and_change_settings() {
  click_control new_game_button
  caption_of new_game
  see_at_least "new-game dialog open" dialog "$caption" "$caption_blue" 0.6
  click_control new_game.start
  see_below "new-game dialog closed" playing "$caption" "$caption_blue" 0.01
  see_at_least "HUD lines of the game" playing "$(hud_lines)" "$bright" 0.05
  click_control settings_button
  caption_of settings
  see_at_least "settings dialog open" settings "$caption" "$caption_blue" 0.6
  click_control settings.done
  see_below "settings dialog closed" settings_closed "$caption" "$caption_blue" 0.01
  hold Right
}
