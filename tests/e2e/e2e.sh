#!/usr/bin/env bash
# End-to-end checks of the real program under its own Xvfb, bare or with a real
# window manager (openbox), driven with xdotool and judged by screenshots of
# pixel regions and by the window manager's properties.
#   e2e.sh <program> <scenario> <shot folder> [openbox] [<runner> ...]
# Scenarios: title, play, credits, settings, fullscreen, refused, inactive, nofiles,
# keyboard_game, keyboard_settings, keys_kept, reachable, idle_cpu, enlarge_black;
# under openbox only: wm_fullscreen, wm_minimum; pad, with the program built
# with its virtual pad (tyrdysh2_pad).
# The program is started through the runner when one is given (Wine, for the
# Windows program; tests/windows/e2e_windows.sh adds the Windows scenarios).
set -euo pipefail
program=$1 scenario=$2 shots=$3 wm=
[ "${4:-}" = openbox ] && { wm=openbox; shift; }
runner=("${@:4}")
mkdir -p "$shots"
# Shots are named by the scenario, and by the window manager where there is one.
tag=$scenario${wm:+-$wm}
rm -f "$shots/$tag"-*.png

pids=()
# Last started, first ended; each is given a moment, so the game leaves while its
# display is still there.
cleanup() {
  local i n
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || continue
    for n in $(seq 30); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "FAIL [$tag]: $*" >&2; exit 1; }

# Xvfb picks a free display number itself and writes it to the pipe.
start_xvfb() {
  local fifo; fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 10 number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
  [ -z "$wm" ] || start_wm
}

# The window manager, once it has announced itself on the root window.
start_wm() {
  "$wm" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.2
  done
  fail "$wm did not start"
}

# Top-level windows whose title (_NET_WM_NAME, as a window manager reads it) is $1.
windows_titled() {
  local id
  for id in $(xwininfo -root -tree | awk '$1 ~ /^0x/ { print $1 }'); do
    xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\"" && echo "$id"
  done
  return 0
}

# Gives a window the focus the way the desktop would.
focus() {
  if [ -n "$wm" ]; then xdotool windowactivate --sync "$1"; else xdotool windowfocus --sync "$1"; fi
}

# The window manager's frame of the game's window: left right top bottom.
frame_extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

# Prints the first window of the class name, waiting up to 10 s for it.
wait_for_window() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}

# Starts the game (behind an optional wrapper) and waits for its window.
start_game() {
  SDL_AUDIODRIVER=dummy "$@" "${runner[@]}" "$program" 2>"$shots/$tag-stderr.txt" &
  game_pid=$!
  pids+=($game_pid)
  window=$(wait_for_window tyrdysh2) || fail "no window"
  sleep 1.5
  read_geometry
}

# Client area of the window on the screen: X Y WIDTH HEIGHT (xwininfo's absolute
# place; xdotool's is off by the frame under a reparenting window manager).
read_geometry() {
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "wx=" $4 }
    /Absolute upper-left Y/ { print "wy=" $4 } /Width:/ { print "ww=" $2 } /Height:/ { print "wh=" $2 }')"
}

shot() { import -window root "$shots/$tag-$1.png"; }

# Fraction of the pixels of a region of a shot for which an fx test holds.
# Regions are in client pixels: x y w h.
fraction() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 test=$6
  convert "$shots/$tag-$name.png" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage \
    -fx "$test" -format "%[fx:mean]" info:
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

toolbar_grey='abs(r-200/255)<0.03&&abs(g-200/255)<0.03&&abs(b-200/255)<0.03'
bright='max(r,max(g,b))>0.7'
hud_white='min(r,min(g,b))>0.95'
red='r>0.6&&g<0.35&&b<0.35'
reddish='r>0.2&&r>2*g&&r>2*b'  # also a red drawn at low alpha over black
caption_blue='abs(r-10/255)<0.05&&abs(g-36/255)<0.05&&abs(b-106/255)<0.05'

# Top edge of the bright pixels of a region, in client pixels (none: -1); an
# fx test may stand in for brightness.
bright_top() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 test=${6:-$bright} box
  box=$(convert "$shots/$tag-$name.png" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage \
    -fx "$test" -format "%@" info:)
  case $box in 0x0*|"") echo -1 ;; *) echo $((y + ${box##*+})) ;; esac
}

# Pixels that differ between two shots inside the client area.
# Pixels that differ between two shots inside a region, in client pixels: x y w h.
region_diff() {
  local crop="${5}x${6}+$((wx + $3))+$((wy + $4))" name
  for name in "$1" "$2"; do
    convert "$shots/$tag-$name.png" -crop "$crop" +repage "$shots/$tag-$name-region.png"
  done
  compare -metric AE "$shots/$tag-$1-region.png" "$shots/$tag-$2-region.png" null: 2>&1 || true
}

client_diff() {
  local crop="${ww}x${wh}+$wx+$wy" name
  for name in "$1" "$2"; do
    convert "$shots/$tag-$name.png" -crop "$crop" +repage "$shots/$tag-$name-client.png"
  done
  compare -metric AE "$shots/$tag-$1-client.png" "$shots/$tag-$2-client.png" null: 2>&1 || true
}

# Holds a key across several frames: a tap inside one event pump would be missed.
hold() { xdotool keydown "$1"; sleep "${2:-0.3}"; xdotool keyup "$1"; }
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.4; }
# Toolbar buttons 0..3, 23 pixels apart.
toolbar() { click $((13 + 23 * $1)) 13; }

area_top=26  # the drawing area lies under the 26-pixel toolbar

scenario_title() {
  start_xvfb
  start_game
  [ "$ww" -eq 451 ] && [ "$wh" -eq 340 ] || fail "client area ${ww}x$wh, expected 451x340"
  echo "ok: client area 451x340"
  [ "$wx" -eq $(((1024 - 451) / 2)) ] && [ "$wy" -eq $(((768 - 340) / 2)) ] || fail "window at $wx,$wy"
  echo "ok: centred"
  xprop -id "$window" _NET_WM_NAME | grep -qF '"Тырдыш II"' || fail "caption: $(xprop -id "$window" _NET_WM_NAME)"
  echo "ok: caption"
  # The title pictures slide in over the first hundred frames.
  local tries
  for tries in $(seq 20); do
    shot 1
    at_least "$(fraction 1 0 $((area_top + 90)) 270 110 "$red")" 0.2 && break
    sleep 0.5
  done
  expect_at_least "toolbar grey" "$(fraction 1 100 4 340 18 "$toolbar_grey")" 0.95
  expect_at_least "banner on the message line" \
    "$(fraction 1 0 $((wh - 22)) 360 16 "$bright")" 0.08
  expect_below "message line right of the banner" "$(fraction 1 380 $((wh - 22)) 70 16 "$bright")" 0.01
  expect_at_least "title pictures" "$(fraction 1 0 $((area_top + 90)) 270 110 "$red")" 0.2
  sleep 0.5
  shot 2
  local moved
  moved=$(compare -metric AE "$shots/$tag-1.png" "$shots/$tag-2.png" null: 2>&1 || true)
  expect_at_least "pixels changed by the drifting stars" "$moved" 20
}

scenario_play() {
  start_xvfb
  start_game
  toolbar 0
  shot dialog
  local cx=$((ww / 2)) cy=$((wh / 2))
  expect_at_least "new-game dialog caption" "$(fraction dialog $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.6
  click "$cx" $((cy - 99 + 18 + 103 + 2 + 14 + 7))  # ship list, second row: the blaster ship
  click "$cx" $((cy - 99 + 18 + 156 + 11))          # "Убить-замочить!!!!!"
  shot hud
  expect_below "dialog closed" "$(fraction hud $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.01
  expect_at_least "HUD lines" "$(fraction hud 0 $((area_top + 1)) 90 50 "$bright")" 0.05
  sleep 4  # the shield fades the ship in

  hold Down
  sleep 0.5  # out from under the HUD
  shot down1
  sleep 0.5
  shot down2
  local y1 y2
  y1=$(bright_top down1 0 $((area_top + 58)) 16 230)
  y2=$(bright_top down2 0 $((area_top + 58)) 16 230)
  [ "$y1" -ge 0 ] && [ "$y2" -gt $((y1 + 8)) ] || fail "ship at the left edge from y $y1 to $y2"
  echo "ok: the ship flies down the left edge, y $y1 -> $y2"

  hold Right
  shot right1
  sleep 0.3
  shot right2
  local x1 x2
  x1=$(compare -metric AE "$shots/$tag-right1.png" "$shots/$tag-right2.png" null: 2>&1 || true)
  expect_at_least "pixels changed by the ship turning right" "$x1" 200

  local before during
  before=$(fraction right2 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")
  xdotool keydown space; sleep 0.25; shot fire; xdotool keyup space
  during=$(fraction fire 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")
  at_least "$during" "$(awk -v b="$before" 'BEGIN { print b + 0.0002 }')" ||
    fail "no projectile: red fraction $before before, $during while firing"
  echo "ok: projectiles in flight, red fraction $before -> $during"
}

# The virtual pad of tyrdysh2_pad: each line added to its command file is carried out once.
pad() { echo "$*" >>"$pad_commands"; sleep 0.1; }
# A pad button held across several frames.
pad_press() { pad down "$1"; sleep "${2:-0.15}"; pad up "$1"; sleep 0.15; }

# The whole game from a pad plugged in while the program runs: Start opens the
# dialog, the D-pad chooses, A starts; the D-pad and stick turn, X shows the
# detailed display, the trigger fires until the pad is pulled out.
scenario_pad() {
  start_xvfb
  pad_commands="$shots/$tag-commands.txt"
  : >"$pad_commands"
  start_game env TYRDYSH_PAD_COMMANDS="$pad_commands"
  pad plug
  sleep 0.5
  pad_press start
  shot dialog
  local cx=$((ww / 2)) cy=$((wh / 2))
  local left=$((cx - 97)) top=$((cy - 99 + 18))  # the dialog's client area
  expect_at_least "Start opens the new-game dialog" "$(fraction dialog $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.6

  # The hardest difficulty, the blaster ship, then the start button.
  local press
  for press in dpdown dpdown dpdown dpdown dpright dpdown; do pad_press $press; done
  shot chosen
  local dot='max(r,max(g,b))<0.3'  # the checked radio button's dot
  expect_at_least "«Тырдыш MUST DIE!!!» checked" "$(fraction chosen $((left + 15)) $((top + 7 + 17 * 4 + 5)) 4 4 "$dot")" 0.75
  expect_below "«Средненько» unchecked" "$(fraction chosen $((left + 15)) $((top + 7 + 17 * 2 + 5)) 4 4 "$dot")" 0.25
  expect_at_least "blaster ship selected" "$(fraction chosen $((left + 6)) $((top + 106 + 14)) 181 12 "$caption_blue")" 0.5
  expect_below "old ship no longer selected" "$(fraction chosen $((left + 6)) $((top + 106)) 181 12 "$caption_blue")" 0.05
  pad_press dpright
  pad_press a
  shot started
  expect_below "dialog closed" "$(fraction started $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.01
  expect_at_least "HUD lines" "$(fraction started 0 $((area_top + 1)) 90 50 "$bright")" 0.05

  # The ship still fades in at the top left, under the short display's four lines.
  pad down x
  sleep 0.3
  shot detailed
  pad up x
  expect_at_least "detailed display while X is held" "$(fraction detailed 0 $((area_top + 53)) 90 36 "$bright")" 0.05
  sleep 4  # the shield fades the ship in

  pad_press dpdown 0.3
  sleep 0.5  # out from under the HUD
  shot down1
  sleep 0.5
  shot down2
  local y1 y2
  local purple='b>0.5&&b-g>0.2&&r-g>0.1'  # the blaster ship, not the grey enemy
  y1=$(bright_top down1 0 $((area_top + 58)) 16 230 "$purple")
  y2=$(bright_top down2 0 $((area_top + 58)) 16 230 "$purple")
  [ "$y1" -ge 0 ] && [ "$y2" -gt $((y1 + 8)) ] || fail "ship at the left edge from y $y1 to $y2"
  echo "ok: the D-pad turns the ship down the left edge, y $y1 -> $y2"

  pad axis leftx 30000
  sleep 0.3
  pad axis leftx 0
  shot right1
  sleep 0.3
  shot right2
  expect_at_least "pixels changed by the stick turning the ship right" \
    "$(compare -metric AE "$shots/$tag-right1.png" "$shots/$tag-right2.png" null: 2>&1 || true)" 200

  local before during after
  before=$(fraction right2 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")
  pad axis righttrigger 32767
  sleep 0.25
  shot fire
  during=$(fraction fire 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")
  at_least "$during" "$(awk -v b="$before" 'BEGIN { print b + 0.0002 }')" ||
    fail "no projectile: red fraction $before before, $during while the trigger is held"
  echo "ok: the trigger fires, red fraction $before -> $during"
  pad unplug  # the trigger still held
  sleep 1.5   # the last projectiles leave the screen
  shot unplugged
  after=$(fraction unplugged 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")
  below "$after" "$(awk -v b="$before" 'BEGIN { print b + 0.0001 }')" ||
    fail "still firing after the pad was pulled out: red fraction $after"
  echo "ok: pulled out, the pad fires no more, red fraction $after"

  # Plugged in again: the ship turned back left, Start abandons the game for the
  # dialog, and the A that starts the next one, held on, does not fire too.
  pad plug
  sleep 0.5
  pad_press dpleft
  pad_press start
  shot again
  expect_at_least "Start during play opens the dialog" "$(fraction again $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.6
  pad_press dpleft  # from the first difficulty round to the start button
  pad down a
  sleep 0.3
  shot held
  pad up a
  expect_below "dialog closed again" "$(fraction held $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.01
  expect_below "no shot while the A that started the game is held" \
    "$(fraction held 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")" 0.0001
  pad down a
  sleep 0.15
  shot released
  pad up a
  expect_at_least "pressed again, A fires" "$(fraction released 0 "$area_top" "$ww" $((wh - area_top)) "$reddish")" 0.0001

  pad_press start
  pad_press b
  shot closed
  expect_below "B closes the dialog" "$(fraction closed $((cx - 97)) $((cy - 99)) 194 18 "$caption_blue")" 0.01
  expect_at_least "title screen behind it" "$(fraction closed 0 $((area_top + 90)) 270 110 "$red")" 0.2
}

scenario_credits() {
  start_xvfb
  start_game
  toolbar 2
  # Lines enter from below at half a pixel a frame.
  local tries
  for tries in $(seq 30); do
    sleep 0.5
    shot 1
    at_least "$(fraction 1 0 $((area_top + 150)) "$ww" 130 "$bright")" 0.005 && break
  done
  expect_below "title pictures gone" "$(fraction 1 0 $((area_top + 90)) 270 110 "$red")" 0.01
  expect_at_least "credit lines scrolling up" "$(fraction 1 0 $((area_top + 150)) "$ww" 130 "$bright")" 0.005
}

scenario_settings() {
  start_xvfb
  start_game
  local star='b>0.4&&b>r+0.15'
  shot before
  toolbar 1
  local left=$((ww / 2 - 130)) top=$((wh / 2 - 102))
  shot dialog
  expect_at_least "settings dialog caption" "$(fraction dialog $((left + 2)) "$top" 257 18 "$caption_blue")" 0.6
  click $((left + 206)) $((top + 18 + 18))  # the spin edit takes the arrow keys
  hold Down 7
  shot spun
  click $((left + 130)) $((top + 18 + 171))  # "Готово"
  sleep 0.5
  shot after
  expect_below "dialog closed" "$(fraction after $((left + 2)) "$top" 257 18 "$caption_blue")" 0.01
  local many few
  many=$(fraction before 0 "$area_top" "$ww" $((wh - area_top - 30)) "$star")
  few=$(fraction after 0 "$area_top" "$ww" $((wh - area_top - 30)) "$star")
  expect_at_least "stars at 100 per layer" "$many" 0.002
  expect_below "stars at 1 per layer" "$few" 0.0003
}

scenario_fullscreen() {
  start_xvfb
  start_game
  toolbar 3
  sleep 1
  read_geometry
  [ "$wx" -eq 0 ] && [ "$wy" -eq 0 ] && [ "$ww" -eq 1024 ] && [ "$wh" -eq 768 ] ||
    fail "full screen window at $wx,$wy ${ww}x$wh"
  echo "ok: full screen 1024x768 at 0,0"
  shot full
  expect_at_least "toolbar across the top of the screen" "$(fraction full 100 4 900 18 "$toolbar_grey")" 0.95
  expect_at_least "banner at the foot of the screen" "$(fraction full 0 $((wh - 22)) 360 16 "$bright")" 0.08

  toolbar 3
  sleep 1
  read_geometry
  shot window
  # Back in a window framed by the fallback border, at 0,0 with the full-screen size.
  [ "$wx" -eq 4 ] && [ "$wy" -eq 29 ] && [ "$ww" -eq 1016 ] && [ "$wh" -eq 735 ] ||
    fail "window at $wx,$wy ${ww}x$wh"
  echo "ok: window 1016x735 at 4,29"
  expect_at_least "toolbar of the window" "$(fraction window 100 4 800 18 "$toolbar_grey")" 0.95
  expect_below "nothing above the window" "$(fraction window 100 $((4 - wy)) 800 18 "$toolbar_grey")" 0.01
  expect_at_least "banner at the foot of the window" "$(fraction window 0 $((wh - 22)) 360 16 "$bright")" 0.08
}

scenario_refused() {
  start_xvfb 600x400  # smaller than any full-screen mode the game asks for
  start_game
  toolbar 3
  sleep 1
  # A message box, where the server can show one, is dismissed with Enter.
  local box
  box=$(windows_titled "Тырдыш II" | grep -vix "$(printf '0x%x' "$window")" | head -n1)
  if [ -n "$box" ]; then shot box; xdotool key --window "$box" Return; sleep 0.5; fi
  [ -n "$box" ] || grep -qxF "Display mode cannot be changed (640x480 16bit)" "$shots/$tag-stderr.txt" ||
    fail "no error report: $(cat "$shots/$tag-stderr.txt")"
  echo "ok: the error was reported${box:+ in a message box}"
  local left=$((wx - 4)) top=$((wy - 29))
  read_geometry
  # Borderless, neither resized nor moved: the outer frame is now all client area.
  [ "$wx" -eq "$left" ] && [ "$wy" -eq "$top" ] && [ "$ww" -eq 459 ] && [ "$wh" -eq 373 ] ||
    fail "window after the refusal at $wx,$wy ${ww}x$wh"
  echo "ok: borderless 459x373 at $left,$top"
  shot down
  expect_below "drawing area black while the display is down" \
    "$(fraction down 0 "$area_top" "$ww" $((wh - area_top)) 'max(r,max(g,b))>0.1')" 0.001
  expect_at_least "toolbar still there" "$(fraction down 100 4 340 18 "$toolbar_grey")" 0.95

  toolbar 3
  sleep 1
  read_geometry
  [ "$wx" -eq $(((600 - 459) / 2 + 4)) ] && [ "$wy" -eq $(((400 - 373) / 2 + 29)) ] &&
    [ "$ww" -eq 451 ] && [ "$wh" -eq 340 ] || fail "window after returning at $wx,$wy ${ww}x$wh"
  echo "ok: back in a framed window centred on the screen"
  shot back
  expect_at_least "banner back on the message line" "$(fraction back 0 $((wh - 22)) 360 16 "$bright")" 0.08
}

scenario_inactive() {
  start_xvfb
  start_game
  xmessage -geometry 200x60+0+0 "another application" &
  pids+=($!)
  local other
  other=$(wait_for_window xmessage) || fail "no other window"
  sleep 0.5
  focus "$other"
  sleep 0.5
  shot away1
  sleep 0.6
  shot away2
  expect_below "pixels changed while another window has the focus" "$(client_diff away1 away2)" 1
  expect_at_least "last picture kept on screen" "$(fraction away2 0 $((wh - 22)) 360 16 "$bright")" 0.08
  focus "$window"
  sleep 0.5
  shot back1
  sleep 0.6
  shot back2
  expect_at_least "pixels changed once the focus is back" "$(client_diff back1 back2)" 20
}

scenario_nofiles() {
  start_xvfb
  local trace="$shots/nofiles-trace.txt"
  start_game strace -f -qq -e trace=openat,open,creat,socket,connect -o "$trace"
  game_pid=$(pgrep -P "$game_pid")  # the traced program, not strace
  toolbar 0
  click $((ww / 2)) $((wh / 2 - 99 + 18 + 156 + 11))
  toolbar 1
  click $((ww / 2)) $((wh / 2 - 93 + 18 + 159 + 12))  # "Готово"
  hold Right
  sleep 1
  kill -TERM "$game_pid"
  local status=0
  wait "${pids[-1]}" || status=$?  # strace ends with the program and gives its status
  [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
  echo "ok: SIGTERM ends the program cleanly"
  local writes sockets
  writes=$(grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|creat\(' "$trace" | grep -vE '"/dev/' || true)
  [ -z "$writes" ] || fail "files opened for writing:"$'\n'"$writes"
  echo "ok: no file opened for writing"
  # The one connection allowed is the X server's own socket.
  sockets=$(grep -E 'connect\(' "$trace" | grep -v "X11-unix/X${DISPLAY#:}" || true)
  [ -z "$sockets" ] || fail "connections besides the display:"$'\n'"$sockets"
  echo "ok: no connection besides the display"
}

# Centre of radio button $1 (1..5) of the new-game dialog at $left,$top, in client pixels.
difficulty_dot() { echo $((left + 17)) $((top + 18 + 14 + 17 * ($1 - 1))); }
dark='max(r,max(g,b))<0.3'

scenario_keyboard_game() {
  start_xvfb
  start_game
  toolbar 0  # the mouse only opens the dialog
  local left=$((ww / 2 - 97)) top=$((wh / 2 - 99))
  xdotool key Down  # from "Совсем легко", which has the focus: "Легко"
  sleep 0.3
  shot chosen
  local x y
  read -r x y <<<"$(difficulty_dot 2)"
  expect_at_least "\"Легко\" checked by the arrow key" "$(fraction chosen $((x - 1)) $((y - 1)) 3 3 "$dark")" 0.7
  read -r x y <<<"$(difficulty_dot 3)"
  expect_below "\"Средненько\" no longer checked" "$(fraction chosen $((x - 1)) $((y - 1)) 3 3 "$dark")" 0.3
  xdotool key Tab Tab space  # past the ship list to the start button, and press it
  sleep 0.5
  shot hud
  expect_below "dialog closed" "$(fraction hud "$left" "$top" 194 18 "$caption_blue")" 0.01
  expect_at_least "HUD lines" "$(fraction hud 0 $((area_top + 1)) 90 50 "$bright")" 0.05
}

scenario_keyboard_settings() {
  start_xvfb
  start_game
  local star='b>0.4&&b>r+0.15' left=$((ww / 2 - 130)) top=$((wh / 2 - 102))
  shot before
  toolbar 1  # the spin edit has the focus
  # 99 taps, many of them inside one frame: each counts, down to 1 star per layer.
  xdotool key --delay 0 $(printf 'Down %.0s' $(seq 99))
  xdotool key Tab Tab Tab space  # the depths, the resolution, "Готово"
  sleep 0.5
  shot after
  expect_below "dialog closed" "$(fraction after $((left + 2)) "$top" 257 18 "$caption_blue")" 0.01
  expect_at_least "stars at 100 per layer" "$(fraction before 0 "$area_top" "$ww" $((wh - area_top - 30)) "$star")" 0.002
  expect_below "stars at 1 per layer" "$(fraction after 0 "$area_top" "$ww" $((wh - area_top - 30)) "$star")" 0.0003
}

scenario_keys_kept() {
  start_xvfb
  start_game
  toolbar 0
  xdotool key Tab Tab space  # a game, started from the keyboard
  sleep 4                    # the shield fades the ship in, at 0,0 and standing still
  local detailed_rows=$((area_top + 54)) strip='0 '$((area_top + 58))' 16 230'
  xdotool keydown d; sleep 0.3; shot game_d; xdotool keyup d
  expect_at_least "detailed display while the game has the keys" \
    "$(fraction game_d 0 "$detailed_rows" 90 36 "$hud_white")" 0.05
  toolbar 1
  shot unspun
  hold Down 1  # the spin edit's arrow
  shot spun
  # The ship's quarter in the corner, under the steady first HUD line: unchanged
  # unless it turned or left. (A wandering enemy rarely passes so small a corner.)
  expect_below "ship still in the corner while the spin edit takes Down" \
    "$(region_diff unspun spun 0 "$area_top" 16 16)" 8
  xdotool key Tab Tab  # the combo box
  xdotool keydown d; sleep 0.3; shot typed_d; xdotool keyup d
  # The HUD's text is pure white, which no enemy of the first level has.
  expect_below "no detailed display while \"d\" is typed into the combo box" \
    "$(fraction typed_d 0 "$detailed_rows" 90 36 "$hud_white")" 0.01
  xdotool key Tab space  # "Готово": the keys are the game's again
  sleep 0.3
  hold Down 1
  shot flown
  # shellcheck disable=SC2086
  expect_at_least "the ship flies down once the dialog is closed" "$(fraction flown $strip "$bright")" 0.01
}

scenario_reachable() {
  start_xvfb
  start_game
  toolbar 1
  local left=$((ww / 2 - 130)) top=$((wh / 2 - 102))
  # Drag the caption by its left end into the lower right corner: the caption stays inside.
  xdotool mousemove $((wx + left + 10)) $((wy + top + 8))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  local step  # in small steps, as a hand moves the mouse
  for step in $(seq 10); do
    xdotool mousemove_relative -- $(((ww - 12 - left) / 10)) $(((wh - 2 - top) / 10))
    sleep 0.1
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
  shot dragged
  expect_at_least "caption inside after the drag" \
    "$(fraction dragged $((ww - 261 + 2)) $((wh - 18)) 257 18 "$caption_blue")" 0.6
  xdotool windowsize "$window" 420 330
  sleep 1
  read_geometry
  shot shrunk
  # Moved back as little as needed to lie wholly inside: its lower right corner at the area's.
  expect_at_least "caption where the dialog fits into the lower right corner" \
    "$(fraction shrunk $((ww - 261 + 2)) $((wh - 204)) 257 18 "$caption_blue")" 0.6
  expect_at_least "\"Готово\" inside the shrunk window" \
    "$(fraction shrunk $((ww - 261 + 93)) $((wh - 204 + 18 + 159)) 75 25 "$toolbar_grey||abs(r-212/255)<0.03")" 0.5
}

# The game's CPU time, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

scenario_idle_cpu() {
  start_xvfb
  if [ "$(basename "$program")" = tyrdysh2_pad ]; then
    # With a pad plugged in, which SDL would otherwise poll while the program waits.
    pad_commands="$shots/$tag-commands.txt"
    : >"$pad_commands"
    start_game env TYRDYSH_PAD_COMMANDS="$pad_commands"
    pad plug
    sleep 0.5
  else
    start_game
  fi
  xmessage -geometry 200x60+0+0 "another application" &
  pids+=($!)
  local other t0 t1 per_second
  other=$(wait_for_window xmessage) || fail "no other window"
  sleep 0.5
  focus "$other"
  sleep 1
  t0=$(cpu_ticks)
  sleep 10
  t1=$(cpu_ticks)
  per_second=$(getconf CLK_TCK)
  expect_below "share of a core used while inactive, over 10 s" \
    "$(awk -v t=$((t1 - t0)) -v hz="$per_second" 'BEGIN { print t / hz / 10 }')" 0.01
  [ -n "${pad_commands:-}" ] || return 0
  # Active again, the pad is read again: Start opens the new-game dialog.
  focus "$window"
  sleep 0.5
  pad_press start
  shot woken
  expect_at_least "the pad's Start after the rest" \
    "$(fraction woken $((ww / 2 - 97)) $((wh / 2 - 99)) 194 18 "$caption_blue")" 0.6
}

scenario_enlarge_black() {
  start_xvfb
  start_game
  local white='min(r,min(g,b))>0.9' old_w=$ww old_h=$wh
  # Caught while the window grows, before the program has drawn the new area.
  xdotool windowsize "$window" 700 500 &
  shot growing
  wait $!
  expect_below "white in the new area while the window grows" \
    "$(fraction growing "$old_w" "$area_top" $((700 - old_w)) $((500 - area_top)) "$white")" 0.01
  expect_below "white in the new area below while the window grows" \
    "$(fraction growing 0 "$old_h" "$old_w" $((500 - old_h)) "$white")" 0.01
  sleep 0.5
  read_geometry
  old_w=$ww old_h=$wh
  xmessage -geometry 200x60+0+0 "another application" &
  pids+=($!)
  local other
  other=$(wait_for_window xmessage) || fail "no other window"
  sleep 0.5
  focus "$other"
  sleep 0.5
  # While inactive the window shows only what the system asks to be redrawn: the new area at once.
  xdotool windowsize "$window" 800 560
  sleep 1
  read_geometry
  [ "$ww" -gt "$old_w" ] && [ "$wh" -gt "$old_h" ] || fail "not enlarged: ${ww}x$wh"
  shot grown
  expect_below "light pixels in the new area to the right" \
    "$(fraction grown "$old_w" "$area_top" $((ww - old_w)) $((wh - area_top)) "$bright")" 0.001
  expect_below "light pixels in the new area below" \
    "$(fraction grown 0 "$old_h" "$old_w" $((wh - old_h)) "$bright")" 0.001
  expect_at_least "toolbar across the new width" "$(fraction grown "$old_w" 4 $((ww - old_w - 4)) 18 "$toolbar_grey")" 0.9
}

# Under a window manager: the frame, caption and close box are back after full
# screen, at the full-screen size and centred against the full-screen mode.
scenario_wm_fullscreen() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  local l r t b
  read -r l r t b <<<"$(frame_extents)"
  [ "$t" -gt 0 ] || fail "no frame at start: $l $r $t $b"
  toolbar 3
  sleep 1
  read_geometry
  [ "$wx" -eq 0 ] && [ "$wy" -eq 0 ] && [ "$ww" -eq 1024 ] && [ "$wh" -eq 768 ] ||
    fail "full screen window at $wx,$wy ${ww}x$wh"
  echo "ok: full screen 1024x768 at 0,0"
  toolbar 3
  sleep 1.5
  read_geometry
  read -r l r t b <<<"$(frame_extents)"
  [ "$t" -gt 0 ] && [ "$l" -gt 0 ] || fail "no frame after full screen: $l $r $t $b"
  echo "ok: framed again: $l $r $t $b"
  local outer="$((wx - l)),$((wy - t)) $((ww + l + r))x$((wh + t + b))"
  [ "$outer" = "0,0 1024x768" ] || fail "outer frame $outer, expected the full-screen size at 0,0"
  echo "ok: outer frame $outer"
  xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: $ww by $wh" &&
    xprop -id "$window" WM_NORMAL_HINTS | grep -q "maximum size: $ww by $wh" ||
    fail "sizeable by the user: $(xprop -id "$window" WM_NORMAL_HINTS)"
  echo "ok: a fixed border"
  shot window
  expect_at_least "caption drawn by the window manager" \
    "$(fraction window 100 $((-t + 2)) 800 $((t - 4)) 'max(r,max(g,b))>0.1')" 0.5
  expect_at_least "toolbar of the window" "$(fraction window 100 4 800 18 "$toolbar_grey")" 0.95
  # The close box sits at the right end of the caption.
  xdotool mousemove $((ww + l + r - 11)) $((t / 2)) click 1
  local n
  for n in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$game_pid" 2>/dev/null || fail "still running after a click on the close box"
  local status=0
  wait "$game_pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after the close box"
  echo "ok: the close box ends the program"
}

# Under a window manager: the 400 x 350 outer minimum holds when it resizes the window.
scenario_wm_minimum() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  xdotool windowsize "$window" 100 100
  sleep 1
  read_geometry
  local l r t b
  read -r l r t b <<<"$(frame_extents)"
  [ $((ww + l + r)) -eq 400 ] && [ $((wh + t + b)) -eq 350 ] ||
    fail "outer size $((ww + l + r))x$((wh + t + b)), expected the minimum 400x350"
  echo "ok: outer size 400x350"
}

# Run, unless read by another script for its helpers.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then "scenario_$scenario"; fi
