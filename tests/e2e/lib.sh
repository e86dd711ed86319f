# The one set of helpers of the end-to-end scripts (tests/e2e/e2e.sh for
# Linux, tests/windows/e2e_windows.sh for Windows under Wine). Each scenario
# runs the real program on an X server of its own, bare or under a window
# manager, drives it with xdotool and judges it by the X server's properties
# and by screenshots.
#   source lib.sh; e2e_arguments "$@"
#   <script> <program> <scenario> <shot folder> [openbox] [<runner> ...]
# The program is started through the runner when one is given (tests/windows/wine-run
# and its prefix, for the Windows program).
#
# Files, one naming for every script: <shot folder>/<tag>-<name>.png for the
# shots and <tag>-stderr.txt for the program's standard error, where the tag is
# the scenario, after "openbox." under the window manager (as in the tests' names).
#
# No judgement waits a fixed time for the program: `await` repeats a check
# until it holds and fails with the last thing it saw once `patience` seconds
# have passed, a limit that only catches a hang. Only a scenario that must show
# that something does NOT happen watches for a fixed time, and says so.

patience=${TYRDYSH_E2E_PATIENCE:-30}

# A command that fails outside a check ends the script (set -e) without a
# word: the trap says which one it was. Functions and subshells inherit it.
set -E
trap 'echo "FAIL [${tag:-${0##*/}}]: status $? from \"$BASH_COMMAND\" (line $LINENO)" >&2' ERR

# The program's window, in client pixels. Its toolbar holds four buttons (new
# game, settings, credits, full screen) above the drawing area; its height is
# the shell's own constant, read where it stands (these scripts also run
# outside a build: tools/release tests its package with them).
toolbar_height=$(sed -n 's/.*ToolBarHeight = \([0-9]\+\);.*/\1/p' \
                   "$(dirname "${BASH_SOURCE[0]}")/../../shell/main_window.h")
[ -n "$toolbar_height" ] || { echo "lib.sh: no ToolBarHeight in shell/main_window.h" >&2; exit 1; }
toolbar_button_pitch=23
toolbar_first_button=13  # the centre of button 0 from the left
# The dialogs are centred in the client area at first: client width and height,
# under a caption of the font's height.
dialog_caption=18
new_game_dialog="194 181"
settings_dialog="261 186"

# Colour tests for ImageMagick's -fx.
toolbar_grey='abs(r-200/255)<0.03&&abs(g-200/255)<0.03&&abs(b-200/255)<0.03'
bright='max(r,max(g,b))>0.7'
lit='max(r,max(g,b))>0.1'
caption_blue='abs(r-10/255)<0.05&&abs(g-36/255)<0.05&&abs(b-106/255)<0.05'

# Regions: x y w h in client pixels, from the window's present size.
toolbar_plain() { echo 100 4 $((ww - 111)) $((toolbar_height - 8)); }  # right of the buttons, inside the edges
drawing_area() { echo 0 "$toolbar_height" "$ww" $((wh - toolbar_height)); }
banner() { echo 0 $((wh - 22)) 360 16; }  # the message line's text
hud_lines() { echo 0 $((toolbar_height + 1)) 90 50; }
# The upper left corner of a dialog of client size $1 x $2.
dialog_corner() { echo $(((ww - $1) / 2)) $(((wh - $2 - dialog_caption) / 2)); }
dialog_caption_bar() {  # less two pixels of the frame at each end
  local left top; read -r left top <<<"$(dialog_corner $1 $2)"
  echo $((left + 2)) "$top" $(($1 - 4)) "$dialog_caption"
}
new_game_caption() { dialog_caption_bar $new_game_dialog; }
settings_caption() { dialog_caption_bar $settings_dialog; }
# Centres of the buttons that close the dialogs: "Убить-замочить!!!!!" (190 x 23
# at 2,156 of the client area) and "Готово" (75 x 25 at 93,159).
start_button() {
  local left top; read -r left top <<<"$(dialog_corner $new_game_dialog)"
  echo $((left + 2 + 95)) $((top + dialog_caption + 156 + 11))
}
done_button() {
  local left top; read -r left top <<<"$(dialog_corner $settings_dialog)"
  echo $((left + 93 + 37)) $((top + dialog_caption + 159 + 12))
}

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

fail() { echo "FAIL [$tag]: $*" >&2; exit 1; }
shot_file() { echo "$shots/$tag-$1.png"; }
stderr_file() { echo "$shots/$tag-stderr.txt"; }

# What is started is ended in reverse order at exit: the program leaves while
# its display is still there.
on_exit=()
cleanup() {
  local i
  for ((i = ${#on_exit[@]} - 1; i >= 0; i--)); do eval "${on_exit[i]}" || true; done
  wait 2>/dev/null || true
}
stop_at_exit() { on_exit+=("stop $1"); }
# Asks a process of this script's to end, and waits until it has. One that has
# ended already is left: its number, freed, may by now be another program's
# (with 32768 numbers a busy machine comes round in minutes), another test's
# X server or game, which a kill would end.
stop() {
  ours "$1" || return 0
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || true
}
# Whether process $1 runs as a child of this script.
ours() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  set -- ${stat##*) }  # after the command's name: state, parent, ...
  [ "$2" = $$ ]
}

# Repeats a check until it holds: await <what> <check> [arguments]. A check
# is a command that returns whether the state is there and leaves what it saw
# in `seen`.
await() {
  local what=$1 deadline=$((SECONDS + patience))
  shift
  seen=
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what: $seen (still so after $patience s)"
    sleep 0.1
  done
  echo "ok: $what${seen:+ ($seen)}"
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
expect_at_least() {  # what value limit
  at_least "$2" "$3" || fail "$1: $2, expected at least $3"
  echo "ok: $1 = $2 (>= $3)"
}
expect_below() {
  below "$2" "$3" || fail "$1: $2, expected below $3"
  echo "ok: $1 = $2 (< $3)"
}

# Xvfb picks a free display number itself and writes it to the pipe; then the
# window manager, if any, and under Wine a settled wineserver. A scenario may
# set more of Xvfb's options first (xvfb_options).
xvfb_options=()
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: the server keeps its root window's properties (the desktop's
  # resources) when its last client leaves.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset "${xvfb_options[@]}" \
    3>"$fifo" >/dev/null 2>&1 &
  stop_at_exit $!
  read -r -t "$patience" number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
  [ -z "$wm" ] || start_wm
  if under_wine; then settle_wine_server; fi
}

# The window manager, once it has announced itself on the root window.
start_wm() {
  "$wm" >/dev/null 2>&1 &
  stop_at_exit $!
  await "$wm manages the screen" wm_announced
}
wm_announced() {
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

# The program on a desktop scaled to $1 dots per inch (192 or 144): its client
# area the design's 451 x 340 at that scale, and on the X server's screen at
# 200 % every design pixel a block of 2 x 2 alike; the toolbar and the new-game
# dialog take the pointer's clicks where they are shown.
check_desktop_scale() {
  local width height
  case $1 in
    192) width=902 height=680 scale=2 ;;
    144) width=676 height=510 scale=1.5 ;;
    *) fail "no expectation for $1 dpi" ;;
  esac
  start_xvfb
  set_desktop_dpi "$1"
  start_game
  await "client area ${width}x$height" size_is "$width" "$height"
  if [ "$scale" = 2 ]; then
    shot scaled
    local client=$shots/$tag-client.png
    convert "$(shot_file scaled)" -crop "${ww}x$wh+$wx+$wy" +repage "$client"
    expect_below "window pixels unlike the others of their 2 x 2 block" \
      "$(convert "$client" -sample 50% -sample 200% - | compare -metric AE "$client" - null: 2>&1)" 1
  fi
  local at
  at=$(scaled "$toolbar_first_button")
  click_at "$at" "$at"
  # The new-game dialog's caption where the design centres it, at the scale.
  local w=${new_game_dialog% *} h=${new_game_dialog#* } dw dh
  dw=$(awk -v v="$ww" -v s="$scale" 'BEGIN { printf "%d", v / s + 0.999 }')
  dh=$(awk -v v="$wh" -v s="$scale" 'BEGIN { printf "%d", v / s + 0.999 }')
  see_at_least "new-game dialog open, its caption where the design puts it" dialog \
    "$(scaled $(((dw - w) / 2 + 2))) $(scaled $(((dh - h - dialog_caption) / 2))) $(scaled $((w - 4))) $(scaled "$dialog_caption")" \
    "$caption_blue" 0.6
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
  read -r screen_w screen_h <<<"$(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')"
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

# Clicks at a point of the client area, and on toolbar button $1 (0..3).
click_at() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }
press_toolbar() { click_at $((toolbar_first_button + toolbar_button_pitch * $1)) $((toolbar_height / 2)); }

# Holds a key until the program has drawn twice while it was down, so that at
# least one whole frame saw it held: a tap inside one event pump would be missed.
hold() {
  xdotool keydown "$1"
  await "a frame drawn with $1 held" picture_moving "held_$1_a"
  await "another frame drawn with $1 held" picture_moving "held_$1_b"
  xdotool keyup "$1"
}

shot() { import -window root "$(shot_file "$1")"; }

# Fraction of the pixels of a region of a shot for which an fx test holds:
#   fraction <shot> <x> <y> <w> <h> <test>
fraction() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 test=$6
  convert "$(shot_file "$name")" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage \
    -fx "$test" -format "%[fx:mean]" info:
}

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
# Judges a shot already taken, in the same state as the last one waited for.
judge_at_least() { expect_at_least "$1" "$(fraction "$2" $3 "$4")" "$5"; }
judge_below() { expect_below "$1" "$(fraction "$2" $3 "$4")" "$5"; }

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
# A check: the program's standard error has the line $1.
reported() {
  seen=$(program_said | tail -n 1)
  grep -qxF "$1" < <(program_said)
}
# A check: the scripted program has judged its scenario and passed; a failed
# one fails at once, with its first failure.
script_passed() {
  reported "script: passed" && return 0
  reported "script: failed" && fail "$(program_said | grep -m1 '^FAIL' || echo "script: failed")"
  return 1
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
# The points the pointer wakes the program at, along a line of the drawing area.
wake_point() { echo $((100 + 20 * $1)) $((toolbar_height + 60)); }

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

# The paths a player takes through the program: a game started from the
# new-game dialog, the settings dialog opened and closed, the ship turned.
play_and_change_settings() {
  press_toolbar 0
  see_at_least "new-game dialog open" dialog "$(new_game_caption)" "$caption_blue" 0.6
  click_at $(start_button)
  see_below "new-game dialog closed" playing "$(new_game_caption)" "$caption_blue" 0.01
  see_at_least "HUD lines of the game" playing "$(hud_lines)" "$bright" 0.05
  press_toolbar 1
  see_at_least "settings dialog open" settings "$(settings_caption)" "$caption_blue" 0.6
  click_at $(done_button)
  see_below "settings dialog closed" settings_closed "$(settings_caption)" "$caption_blue" 0.01
  hold Right
}
