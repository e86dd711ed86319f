#!/usr/bin/env bash
# End-to-end checks of the Linux program under its own Xvfb, bare or with a
# real window manager (openbox), with the helpers of tests/lib.
#   e2e.sh <program> <scenario> <shot folder> [openbox] [<runner> ...]
# What the X server, the window manager and the system do with the program:
# fullscreen, refused, nofiles, desktop_scale_192 and desktop_scale_144 (also
# the Windows program's, through Wine's runner); under openbox only
# wm_fullscreen; started, for the installed program. All but started take the
# scripted test program (tyrdysh2_script), which says where its controls are
# and, resting while another window has the focus (inactive, idle_cpu,
# idle_cpu_pad and enlarge_black), each pass it runs. What the program itself
# shows and does is played frame by frame by the scripted scenarios
# (tests/scripted).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
e2e_arguments "$@"

# The installed program (tests/package/deb.sh): its window, titled as the
# game, shows the toolbar and the title screen's banner. The title screen
# itself is the scripted scenarios' (tests/scripted).
scenario_started() {
  start_xvfb
  start_game
  await "the window titled Тырдыш II" titled "Тырдыш II"
  see_at_least "toolbar" started "$(toolbar_plain)" "$toolbar_grey" 0.95
  see_at_least "banner on the message line" started "$(banner)" "$bright" 0.08
}
titled() {
  seen=$(xprop -id "$window" _NET_WM_NAME)
  [ "$seen" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]
}

# Full screen and back on a bare X server: the whole screen, then a window
# framed by the fallback border, at 0,0 with the full-screen size.
scenario_fullscreen() {
  start_xvfb
  start_game
  click_control full_screen_button
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  see_at_least "toolbar across the top of the screen" full "$(toolbar_plain)" "$toolbar_grey" 0.95
  see_at_least "banner at the foot of the screen" full "$(banner)" "$bright" 0.08
  click_control full_screen_button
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
  click_control full_screen_button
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
  click_control full_screen_button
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
# last picture; with the focus back it draws again, as the scripted program
# (scenario rest) judges itself.
scenario_inactive() {
  start_xvfb
  start_game env TYRDYSH_SCRIPT=rest
  leave_for_other_program
  expect_rest away
  focus "$window"
  await "the pictures after the focus came back judged" script_passed
  expect_clean_exit "the script"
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


# The program's CPU time, in clock ticks, and how often its main thread has
# given up the processor: a thread blocked on its events does so only when one
# wakes it.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
main_thread_wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$game_pid/task/$game_pid/status"; }

# Inactive, the program costs next to nothing: once it rests, it runs no pass,
# its main thread stays blocked and it spends no CPU time while the screen is
# captured ten times, however long that takes (the time is printed).
expect_idle() {
  leave_for_other_program
  await_rest
  wake_at $(wake_point 1)  # the pass that woke at the first point has run
  local passes ticks wakeups started=$SECONDS i
  passes=$(passes_while_away) ticks=$(cpu_ticks) wakeups=$(main_thread_wakeups)
  for i in $(seq 10); do shot "idle$i"; done
  echo "ok: ten captures of the screen took about $((SECONDS - started)) s"
  expect_below "passes run while the screen was captured" $(($(passes_while_away) - passes)) 1
  # Slack for the end of the pass that woke at the point, if it was still running.
  expect_below "times the main thread woke while the screen was captured" \
    $(($(main_thread_wakeups) - wakeups)) 4
  expect_below "CPU time spent while the screen was captured, in ticks of $(getconf CLK_TCK) a second" \
    $(($(cpu_ticks) - ticks)) 5
}

scenario_idle_cpu() {
  start_xvfb
  start_game env TYRDYSH_SCRIPT=rest
  expect_idle
}

# The same with a pad plugged in, which SDL would otherwise poll while the
# program waits: the scripted program (tyrdysh2_script) plugs in a virtual pad
# and waits for the focus to leave and come back; active again, the pad is read
# again: its Start opens the new-game dialog, which the program judges itself.
scenario_idle_cpu_pad() {
  start_xvfb
  start_game env TYRDYSH_SCRIPT=pad_idle
  await "the virtual pad plugged in, the script waiting" reported \
    "script: waiting for the focus to leave and come back"
  expect_idle
  focus "$window"
  await "the pad's Start after the rest opens the new-game dialog" reported "script: passed"
  expect_clean_exit "the script"
}

# The area a larger window adds is never white, and while inactive the program
# fills it at once with the picture the system asks to be redrawn.
scenario_enlarge_black() {
  # On bare X a white root lies under the window, as a window manager's white
  # does under openbox: a window without its black background shows it where
  # it grows.
  [ -n "$wm" ] || xvfb_options=(-wr)
  start_xvfb
  start_game env TYRDYSH_SCRIPT=rest
  local white='min(r,min(g,b))>0.9' old_w=$ww old_h=$wh
  # Caught while the window grows, before the program has drawn the new area:
  # no moment of it may show white, so any one will do.
  # A window manager's frame may still lie along the old edges then, and its
  # light border is none of the new area.
  local left=0 right=0 top=0 bottom=0
  [ -z "$wm" ] || read -r left right top bottom <<<"$(frame_extents)"
  xdotool windowsize "$window" 700 500 &
  shot growing
  wait $!
  judge_below "white in the new area to the right while the window grows" growing \
    "$((old_w + right)) $toolbar_height $((700 - old_w - right)) $((500 - toolbar_height))" "$white" 0.01
  judge_below "white in the new area below while the window grows" growing \
    "0 $((old_h + bottom)) $old_w $((500 - old_h - bottom))" "$white" 0.01
  await "grown to 700x500" size_is 700 500
  old_w=$ww old_h=$wh
  leave_for_other_program
  await_rest
  xdotool windowsize "$window" 800 560
  await "enlarged to 800x560 while inactive" size_is 800 560
  see_at_least "toolbar across the new width" grown "$old_w 4 $((ww - old_w - 4)) 18" "$toolbar_grey" 0.9
  judge_below "light pixels in the new area to the right" grown \
    "$old_w $toolbar_height $((ww - old_w)) $((wh - toolbar_height))" "$bright" 0.001
  judge_below "light pixels in the new area below" grown "0 $old_h $old_w $((wh - old_h))" "$bright" 0.001
}

# Under a window manager: the frame, caption and close box are back after full
# screen, at the full-screen size and centred against the full-screen mode,
# and the close box ends the program.
scenario_wm_fullscreen() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  await "framed at the start" framed
  click_control full_screen_button
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  click_control full_screen_button
  await "framed again" framed
  await "outer frame at 0,0 with the full-screen size" outer_frame_is "0,0 1024x768"
  await "a fixed border" fixed_size
  see_at_least "caption drawn by the window manager" window "100 $((-t + 2)) 800 $((t - 4))" "$lit" 0.5
  see_at_least "toolbar of the window" window "$(toolbar_plain)" "$toolbar_grey" 0.95
  # The close box sits at the right end of the caption.
  xdotool mousemove $((ww + l + r - 11)) $((t / 2)) click 1
  expect_clean_exit "a click on the close box"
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

# On desktops scaled to 200 % and 150 % by their Xft.dpi, or under Wine by
# LogPixels, each in a prefix of its own.
scenario_desktop_scale_192() { check_desktop_scale 192; }
scenario_desktop_scale_144() { check_desktop_scale 144; }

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
  ! under_wine || runner[1]=${runner[1]}-dpi$1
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
  click_control new_game_button
  caption_of new_game
  see_at_least "new-game dialog open, its caption drawn where the program laid it out" dialog \
    "$caption" "$caption_blue" 0.6
  click_control new_game.start
  see_below "new-game dialog closed by its button" playing "$caption" "$caption_blue" 0.01
}

# Full screen and back on a desktop scaled by its Xft.dpi ($1: 144 or 192),
# bare and under the window manager: the screen's own mode (Xvfb has no other)
# is larger at the scale than the screen, so the window comes back as large as
# the screen has room for, framed, on it, with its close box there.
check_fullscreen_scaled() {
  scale=$(awk -v d="$1" 'BEGIN { print d / 96 }')
  start_xvfb 1280x1024
  set_desktop_dpi "$1"
  start_game
  await "client area $(scaled 451)x$(scaled 340)" size_is "$(scaled 451)" "$(scaled 340)"
  click_control full_screen_button
  await "full screen 1280x1024 at 0,0" geometry_is 0 0 1280 1024
  shot full
  click_control full_screen_button  # full screen has no scale
  await "back in a window that fills the screen, framed" outer_frame_fills_screen
  shot back
  see_at_least "toolbar of the window" window "$(scaled 100) $(scaled 4) $((ww - $(scaled 111))) $(scaled 18)" \
    "$toolbar_grey" 0.95
  [ -n "$wm" ] || return 0
  xdotool mousemove $((wx + ww + r - 11)) $((wy - t / 2)) click 1
  expect_clean_exit "a click on the close box"
}
# The outer frame (the window manager's, or the program's own on a bare
# server: 4 pixels and a caption of 29 at the scale) is the 1280 x 1024 screen.
outer_frame_fills_screen() {
  read_geometry || return 1
  if [ -n "$wm" ]; then
    framed || return 1
  else
    l=$(scaled 4) r=$(scaled 4) t=$(scaled 29) b=$(scaled 4)
  fi
  seen="$((wx - l)),$((wy - t)) $((ww + l + r))x$((wh + t + b))"
  [ "$seen" = "0,0 1280x1024" ]
}
# At 200 % a window of odd size (903 x 675, as the minimum's height is) shows
# every design pixel as an exact 2 x 2 block, the last row and column cut.
scenario_desktop_scale_192_odd() {
  scale=2
  start_xvfb
  set_desktop_dpi 192
  start_game
  await "client area 902x680" size_is 902 680
  xdotool windowsize "$window" 903 675
  await "client area 903x675" size_is 903 675
  # Drawn at the new size: the toolbar's right edge in the last column.
  see_at_least "toolbar to the window's last column" odd "$((ww - 1)) $(scaled 4) 1 $(scaled 18)" "$lit" 0.9
  local client=$shots/$tag-client.png
  convert "$(shot_file odd)" -crop "$((ww - 1))x$((wh - 1))+$wx+$wy" +repage "$client"
  expect_below "window pixels unlike the others of their 2 x 2 block" \
    "$(convert "$client" -sample 50% -sample 200% - | compare -metric AE "$client" - null: 2>&1)" 1
}
scenario_fullscreen_scaled_144() { check_fullscreen_scaled 144; }
scenario_fullscreen_scaled_192() { check_fullscreen_scaled 192; }

"scenario_$scenario"
