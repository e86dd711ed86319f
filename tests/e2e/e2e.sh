#!/usr/bin/env bash
# End-to-end checks of the Linux program under its own Xvfb, bare or with a
# real window manager (openbox), with the helpers of lib.sh.
#   e2e.sh <program> <scenario> <shot folder> [openbox] [<runner> ...]
# What the X server, the window manager and the system do with the program:
# fullscreen, refused, inactive, nofiles, idle_cpu, enlarge_black; under
# openbox only wm_fullscreen and wm_minimum; idle_cpu_pad with the program
# built with its virtual pad (tyrdysh2_pad).
# Moving into the scripted test program, which plays them frame by frame:
# title, play, credits, settings, keyboard_game, keyboard_settings, keys_kept,
# reachable and pad (also run for the Windows program, through its runner).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_arguments "$@"

# For the scenarios that move into the scripted test program, written as timed
# steps: the program given a moment after its start, a click and a toolbar
# button given one too.
case $scenario in
  title|play|credits|settings|keyboard_game|keyboard_settings|keys_kept|reachable|pad) start_pause=1.5 ;;
esac
area_top=$toolbar_height
click() { click_at "$@"; sleep 0.4; }
toolbar() { press_toolbar "$1"; sleep 0.4; }
hud_white='min(r,min(g,b))>0.95'
red='r>0.6&&g<0.35&&b<0.35'
reddish='r>0.2&&r>2*g&&r>2*b'  # also a red drawn at low alpha over black

# Top edge of the bright pixels of a region, in client pixels (none: -1); an
# fx test may stand in for brightness.
bright_top() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 test=${6:-$bright} box
  box=$(convert "$shots/$tag-$name.png" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage \
    -fx "$test" -format "%@" info:)
  case $box in 0x0*|"") echo -1 ;; *) echo $((y + ${box##*+})) ;; esac
}

# Pixels that differ between two shots inside a region, in client pixels: x y w h.
region_diff() {
  local crop="${5}x${6}+$((wx + $3))+$((wy + $4))" name
  for name in "$1" "$2"; do
    convert "$shots/$tag-$name.png" -crop "$crop" +repage "$shots/$tag-$name-region.png"
  done
  compare -metric AE "$shots/$tag-$1-region.png" "$shots/$tag-$2-region.png" null: 2>&1 || true
}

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
# A check: the program's standard error has the line $1.
reported() {
  seen=$(tail -n 1 "$(stderr_file)")
  grep -qxF "$1" "$(stderr_file)"
}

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

# Full screen and back on a bare X server: the whole screen, then a window
# framed by the fallback border, at 0,0 with the full-screen size.
scenario_fullscreen() {
  start_xvfb
  start_game
  press_toolbar 3
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  see_at_least "toolbar across the top of the screen" full "$(toolbar_plain)" "$toolbar_grey" 0.95
  see_at_least "banner at the foot of the screen" full "$(banner)" "$bright" 0.08
  press_toolbar 3
  await "a window 1016x735 at 4,29" geometry_is 4 29 1016 735
  see_at_least "toolbar of the window" window "$(toolbar_plain)" "$toolbar_grey" 0.95
  judge_below "nothing above the window" window "100 $((4 - wy)) 800 18" "$toolbar_grey" 0.01
  see_at_least "banner at the foot of the window" window "$(banner)" "$bright" 0.08
}

# A full-screen mode the screen cannot take: the error is reported (in a
# message box, dismissed with Enter, where the server can show one), the
# window loses its frame where it stands with the drawing area dark, and the
# toolbar brings back a framed window centred on the screen.
scenario_refused() {
  start_xvfb 600x400  # smaller than any full-screen mode the game asks for
  start_game
  local left=$((wx - 4)) top=$((wy - 29))  # the fallback border's outer corner
  press_toolbar 3
  await "the refusal reported" refusal_reported
  if [ -n "$found" ]; then
    shot box
    xdotool key --window "$found" Return
    await "Enter closes the message box" no_other_window_titled "Тырдыш II"
  fi
  # Neither resized nor moved: the outer frame is now all client area.
  await "borderless 459x373 at $left,$top" geometry_is "$left" "$top" 459 373
  see_below "drawing area dark while the display is down" down "$(drawing_area)" "$lit" 0.001
  judge_at_least "toolbar still there" down "$(toolbar_plain)" "$toolbar_grey" 0.95
  press_toolbar 3
  await "back in a framed window centred on the screen" \
    geometry_is $(((600 - 459) / 2 + 4)) $(((400 - 373) / 2 + 29)) 451 340
  see_at_least "banner back on the message line" back "$(banner)" "$bright" 0.08
}
# A check: a message box titled as the program (found), or the report on stderr.
refusal_reported() {
  other_window_titled "Тырдыш II" && return 0
  seen="no message box, nothing on stderr"
  grep -qxF "Display mode cannot be changed (640x480 16bit)" "$(stderr_file)" || return 1
  seen="on stderr"
}

# While another window has the focus the program draws nothing and keeps its
# last picture; with the focus back it draws again.
scenario_inactive() {
  start_xvfb
  start_game
  start_other_program
  focus "$other"
  expect_rest away
  focus "$window"
  await "pixels change once the focus is back" picture_moving back
}

# Nothing stored and nothing sent: a run that plays, changes settings and is
# ended by SIGTERM opens no file for writing and no connection but the display's.
scenario_nofiles() {
  start_xvfb
  local trace="$shots/$tag-trace.txt" strace_pid
  start_game strace -f -qq -e trace=openat,open,creat,socket,connect -o "$trace"
  strace_pid=$game_pid
  game_pid=$(pgrep -P "$strace_pid")  # the traced program, not strace
  play_and_change_settings
  kill -TERM "$game_pid"
  game_pid=$strace_pid  # strace ends with the program and gives its status
  expect_clean_exit SIGTERM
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

# The program's CPU time, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# Inactive, the program costs next to nothing: measured over a fixed time,
# once it has stopped drawing.
expect_idle() {
  start_other_program
  focus "$other"
  await "the program stops drawing" picture_still away
  local t0 t1
  t0=$(cpu_ticks)
  sleep 10  # the time measured over
  t1=$(cpu_ticks)
  expect_below "share of a core used while inactive, over 10 s" \
    "$(awk -v t=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" 'BEGIN { print t / hz / 10 }')" 0.01
}

scenario_idle_cpu() {
  start_xvfb
  start_game
  expect_idle
}

# The same with a pad plugged in, which SDL would otherwise poll while the
# program waits. Active again, the pad is read again: Start opens the new-game dialog.
scenario_idle_cpu_pad() {
  start_xvfb
  pad_commands="$shots/$tag-commands.txt"
  : >"$pad_commands"
  start_game env TYRDYSH_PAD_COMMANDS="$pad_commands"
  pad plug
  await "the virtual pad plugged in" reported "pad: plug"
  ! grep -q "no virtual pad" "$(stderr_file)" || fail "$(grep "no virtual pad" "$(stderr_file)")"
  expect_idle
  focus "$window"
  await "the program draws again" picture_moving back
  pad_press start
  see_at_least "the pad's Start after the rest opens the new-game dialog" woken \
    "$(new_game_caption)" "$caption_blue" 0.6
}

# The area a larger window adds is never white, and while inactive the program
# fills it at once with the picture the system asks to be redrawn.
scenario_enlarge_black() {
  start_xvfb
  start_game
  local white='min(r,min(g,b))>0.9' old_w=$ww old_h=$wh
  # Caught while the window grows, before the program has drawn the new area:
  # no moment of it may show white, so any one will do.
  xdotool windowsize "$window" 700 500 &
  shot growing
  wait $!
  judge_below "white in the new area to the right while the window grows" growing \
    "$old_w $toolbar_height $((700 - old_w)) $((500 - toolbar_height))" "$white" 0.01
  judge_below "white in the new area below while the window grows" growing \
    "0 $old_h $old_w $((500 - old_h))" "$white" 0.01
  await "grown to 700x500" size_is 700 500
  old_w=$ww old_h=$wh
  start_other_program
  focus "$other"
  await "the program stops drawing" picture_still away
  xdotool windowsize "$window" 800 560
  await "enlarged to 800x560 while inactive" size_is 800 560
  see_at_least "toolbar across the new width" grown "$old_w 4 $((ww - old_w - 4)) 18" "$toolbar_grey" 0.9
  judge_below "light pixels in the new area to the right" grown \
    "$old_w $toolbar_height $((ww - old_w)) $((wh - toolbar_height))" "$bright" 0.001
  judge_below "light pixels in the new area below" grown "0 $old_h $old_w $((wh - old_h))" "$bright" 0.001
}
size_is() {
  read_geometry || { seen="no window"; return 1; }
  seen="${ww}x$wh"
  [ "$ww $wh" = "$1 $2" ]
}

# Under a window manager: the frame, caption and close box are back after full
# screen, at the full-screen size and centred against the full-screen mode,
# and the close box ends the program.
scenario_wm_fullscreen() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  await "framed at the start" framed
  press_toolbar 3
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  press_toolbar 3
  await "framed again" framed
  await "outer frame at 0,0 with the full-screen size" outer_frame_is "0,0 1024x768"
  await "a fixed border" fixed_size
  see_at_least "caption drawn by the window manager" window "100 $((-t + 2)) 800 $((t - 4))" "$lit" 0.5
  see_at_least "toolbar of the window" window "$(toolbar_plain)" "$toolbar_grey" 0.95
  # The close box sits at the right end of the caption.
  xdotool mousemove $((ww + l + r - 11)) $((t / 2)) click 1
  expect_clean_exit "a click on the close box"
}
# Checks on the frame (l r t b: its left, right, top and bottom widths).
framed() {
  read -r l r t b <<<"$(frame_extents)"
  seen="frame $l $r $t $b"
  [ "${t:-0}" -gt 0 ] && [ "${l:-0}" -gt 0 ]
}
outer_frame_is() {
  read_geometry && framed || return 1
  seen="$((wx - l)),$((wy - t)) $((ww + l + r))x$((wh + t + b))"
  [ "$seen" = "$1" ]
}
fixed_size() {
  seen=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q "minimum size: $ww by $wh" <<<"$seen" && grep -q "maximum size: $ww by $wh" <<<"$seen"
}

# Under a window manager: the 400 x 350 outer minimum holds when it resizes the window.
scenario_wm_minimum() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  xdotool windowsize "$window" 100 100
  await "outer size held at the minimum 400x350" outer_size_is 400x350
}
outer_size_is() {
  read_geometry && framed || return 1
  seen="$((ww + l + r))x$((wh + t + b))"
  [ "$seen" = "$1" ]
}

"scenario_$scenario"
