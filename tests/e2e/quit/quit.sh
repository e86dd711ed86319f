#!/usr/bin/env bash
# The program ends cleanly and at once when the system asks, whatever its state:
#   quit.sh <scripted program> <shot folder> bare|openbox|modes|windows [<helper.exe> <runner> ...]
# bare (Xvfb) and openbox: SIGTERM, SIGINT, SIGHUP or SIGQUIT in each of the
# states below, also with the message box of a refused full-screen mode up;
# the program must end with status 0 (its own shutdown ran, which leaves a
# full-screen mode) within the bound, the box closed and its process gone. And
# with stdout and stderr a pipe no one reads, and with no display (it must
# refuse to start, saying why), and on the command line. modes: on an X
# server that really takes the modes asked for (Xorg's dummy driver, under
# openbox), the screen must be back in the desktop's mode once the program has
# ended, a full-screen window left and given the focus again must see the
# focus (it goes on by itself), and a monitor turned off under full screen is
# no reason for a status other than 0. windows: the session's end, sent as Windows
# sends it at log-off (the helper end_session.exe), under openbox so that Wine
# sees the focus leave, also with the message box up. Every case starts the scripted program afresh in a
# scenario that brings it to its state and then waits; a table of the measured
# times ends the output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../lib/desktop.sh"
program=$1 shots=$2 system=$3
helper=${4:-}
runner=("${@:5}")
wm=
[ "$system" = bare ] || wm=openbox
# Status 77: the test is skipped (ctest's SKIP_RETURN_CODE).
skip() { echo "SKIPPED [$tag]: $*"; exit 77; }
tag=quit-$system
mkdir -p "$shots"
# The table of the cases so far ends the output, also where a wait failed.
results=() failures=0
trap 'printf "%s\n" "${results[@]}"; cleanup' EXIT
# The program must end on the request by itself, with status 0; the time it
# took (0.5 s is the aim, looked at every 10 ms) is printed as a figure, not judged, since a loaded machine decides it as much
# as the program. A program that misses the request never ends: past await's
# deadline (a hang only) it is ended hard, and that fails.
#   await_end <what>: status is its exit status; false, with `missed`, if ended hard.
await_end() {
  local await_pause=0.01
  if await --or-return "$1" program_ended; then
    status=$exit_status
    return 0
  fi
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null && status=0 || status=$?
  return 1
}
# Each case has a standard error of its own, the helpers' stderr_file.
stderr_file() { echo "$err"; }
# Until a line of the program's standard error: false when the program ends
# without it, or after the deadline.
await_line() { await --or-return "the line \"$1\"" reported "$1"; }

# Another program takes the focus, as the desktop gives it.
focus_elsewhere() {
  start_other_program
  focus "$other"
}

# The message box of a refused mode, up (found, beside the program's window),
# and the processes the program has made for it (SDL shows it in a child).
await_box() {
  await "the program's window" window_of_class tyrdysh2
  window=$found
  await "the message box" other_window_titled "Тырдыш II"
  # Wine shows it in the program's own process.
  under_wine || box_processes=$(pgrep -P "$game_pid" | tr '\n' ' ' || true)
}
# What the box left once the program has ended: its window, or a process of it
# still alive (a zombie has ended).
box_leftovers() {
  local left pid
  left=$(windows_titled "Тырдыш II")
  for pid in $box_processes; do
    grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" && left+=" process $pid"
  done
  echo $left
}

# The screen's size now: its mode, on a server that switches modes.
screen_size() { xdpyinfo | awk '/dimensions:/ && !n { print $2; n = 1 }'; }

# Xorg with its dummy driver, which takes each mode of its Modes line as the
# program asks (Xvfb has its one mode only); skipped where it cannot start
# (not installed, or not allowed to: a config file outside Xorg's own folders
# needs root). Then the window manager.
start_xorg_modes() {
  command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
    skip "no Xorg with the dummy driver (xserver-xorg-core, xserver-xorg-video-dummy)"
  local config="$shots/$tag-xorg.conf" fifo number
  cat >"$config" <<'CONFIG'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768" "800x600" "640x480"
  EndSubSection
EndSection
CONFIG
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xorg -displayfd 3 -config "$config" -logfile "$shots/$tag-xorg.log" -noreset -nolisten tcp \
    -novtswitch -sharevts 3>"$fifo" >/dev/null 2>&1 &
  local xorg=$!
  stop_at_exit $xorg
  if ! read -r -t "$patience" number <"$fifo"; then
    rm -f "$fifo"
    skip "Xorg did not start (see $tag-xorg.log)"
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  [ "$(screen_size)" = 1024x768 ] || fail "Xorg's screen is $(screen_size), not 1024x768"
  start_wm
}

# Full screen left for another program and given the focus again, as Alt+Tab
# or the window manager's list does: SDL minimised the window and gave the
# desktop its mode back, and takes the full-screen mode again. The program must
# see the focus come back (its script then goes on and ends it), however late
# SDL hands it over: the test does not touch the program otherwise.
run_refocus_case() {
  local name=$1 status=-
  err="$shots/$tag-$name-stderr.txt"
  : >"$err"
  TYRDYSH_SCRIPT=quit_full_screen SDL_AUDIODRIVER=dummy "$program" 2>"$err" &
  game_pid=$!
  why=
  if ! await_line "script: waiting for the focus to leave and come back"; then
    why="never reached full screen"
  else
    await "the program's window" window_of_class tyrdysh2
    window=$found
    await "the screen in the full-screen mode" screen_is 640x480
    focus_elsewhere
    await_line "script: the focus is elsewhere" || why="the focus did not leave"
    await "the desktop's mode back while another program has the focus" screen_is 1024x768
    xdotool windowactivate "$window"
    await "the full-screen mode again" screen_is 640x480
    # Once it sees the focus its script ends the program: ended by itself, not hard.
    await --or-return "the focus back at the program" reported -E '^script: the focus is back at frame' ||
      why="the focus never came back to the program"
    await_end "the program ended by its script" || why="${why:-$missed}"
    [ -n "$why" ] || [ "$status" = 0 ] || why="exit status $status"
    [ "$(screen_size)" = 1024x768 ] || why="${why:+$why; }the screen left at $(screen_size)"
  fi
  if tr -d '\r' <"$err" | grep -a '^FAIL' >&2; then why="${why:+$why; }its script failed"; fi
  record "$name" "$why" "the focus seen again, ended by its script with status 0" "status $status"
}
screen_is() {
  seen=$(screen_size)
  [ "$seen" = "$1" ]
}

# The X server's keyboard focus is on another program's window (the program's
# own lines cannot say so while the box holds its loop).
focus_left() {
  seen=$(xdotool getwindowfocus 2>/dev/null || echo none)
  [ "$seen" = "$other" ]
}

# Notes a case's outcome for the table printed at the end: failed where there
# is a why.   record <name> <why> <what it did> [<figures of a failure>]
record() {
  if [ -n "$2" ]; then
    failures=$((failures + 1))
    results+=("FAIL  $1: $2${4:+ ($4)}")
  else
    results+=("ok    $1: $3")
  fi
}
# A case that asked the program to end: how long it took.   <name> <why> <ms> <status>
record_end() { record "$1" "$2" "ended in $3 ms, status 0" "$3 ms, status $4"; }

# One case: <name> <scenario> <how it is brought to its state> <request>
#   scenario: quit_refused* bring the refused mode's message box up
#   state: active, inactive, minimised, none (the dummy driver: it has no focus)
#   request: TERM, INT, HUP, QUIT (signals), session (the helper: the query,
#   then the end) or "session end-only" (the end alone)
run_case() {
  local name=$1 scenario=$2 state=$3 request=$4 environment=() box=
  [[ $scenario = quit_refused* ]] && box=yes
  err="$shots/$tag-$name-stderr.txt"
  : >"$err"  # there before tail follows it, which may be before the program starts
  [ "$state" = none ] && environment=(SDL_VIDEODRIVER=dummy)
  # Wine's trace of its windows names the box's text.
  [ -n "$box" ] && under_wine && environment=(WINEDEBUG=-all,+win)
  env "${environment[@]}" TYRDYSH_SCRIPT="$scenario" SDL_AUDIODRIVER=dummy \
    "${runner[@]}" "$program" 2>"$err" &
  game_pid=$!
  local ready="script: waiting for the focus to leave and come back"
  [ "$state" = none ] && ready="script: $scenario"
  box_processes=
  why=
  local desktop
  desktop=$(screen_size)
  if [ -n "$box" ]; then
    await_box
    [ -n "$box_processes" ] || under_wine || echo "  [$name] the box has no process of its own"
    case $state in
      inactive) focus_elsewhere && await "the focus on the other program" focus_left || why="no other window" ;;
      minimised) xdotool windowminimize --sync "$window" || why="not minimised" ;;
    esac
  elif ! await_line "$ready"; then
    why="never reached its state"
  else
    case $state in
      inactive) focus_elsewhere || why="no other window" ;;
      minimised)
        await "the program's window" window_of_class tyrdysh2
        xdotool windowminimize --sync "$found" || why="not minimised" ;;
    esac
    if [ -z "$why" ] && { [ "$state" = inactive ] || [ "$state" = minimised ]; }; then
      await_line "script: the focus is elsewhere" || why="the focus did not leave"
    fi
  fi
  local ms=- status=-
  if [ -z "$why" ]; then
    if [ "${request%% *}" = session ]; then
      local said
      # The helper measures from its first message to the end of the process.
      said=$("${runner[@]}" "$helper" ${request#session} 2>/dev/null | tr -d '\r') || true
      echo "$said" | sed "s/^/  [$name] /"
      ms=$(echo "$said" | sed -n 's/^ended after \([0-9.]*\) s.*/\1/p' | awk '{ printf "%d", $1 * 1000 }')
      [ -n "$ms" ] || { ms=-; why="did not end on the session's end"; kill -KILL "$game_pid" 2>/dev/null || true; }
      wait "$game_pid" || true
      # The status Windows gives the process: Wine's own loader, ended after
      # it, was once killed there (137) while the program had ended with 0.
      status=$(echo "$said" | sed -n 's/^ended after .* with status \([0-9]*\)$/\1/p')
      status=${status:--}
    else
      local t0 t1
      t0=$(date +%s%N)
      kill -"$request" "$game_pid"
      await_end "the program ends on SIG$request" || why="$missed"
      t1=$(date +%s%N)
      ms=$(((t1 - t0) / 1000000))
    fi
    if [ -z "$why" ]; then
      if [ "$status" != 0 ]; then why="exit status $status"; fi
    fi
    if [ -n "$box" ]; then
      local left
      left=$(box_leftovers)
      [ -z "$left" ] || why="${why:+$why; }the box left behind: $left"
      # Gone before the next case looks for its own box.
      [ -z "$box_processes" ] || kill -KILL $box_processes 2>/dev/null || true
    fi
    local after
    after=$(screen_size)
    [ "$after" = "$desktop" ] || why="${why:+$why; }the screen left at $after, not the desktop's $desktop"
    # The box closed unanswered, its report goes to stderr: the depth in it is
    # one the game offers, whatever the screen calls its own (X11: 24).
    # Under Wine, its trace of the box's text (Wine says 15 bits for 16).
    local report='^Display mode cannot be changed \(800x600 (8|16|32)bit\)$'
    under_wine && report='L"Display mode cannot be changed \(800x600 (8|16|32)bit\)"'
    if [ "$scenario" = quit_refused_settings ] && ! grep -aqE "$report" < <(tr -d '\r' <"$err"); then
      why="${why:+$why; }no report of 800x600 at a depth of the game's: $(grep -ao 'Display mode cannot[^"]*' "$err" | head -n 1 || true)"
    fi
  else
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if tr -d '\r' <"$err" | grep -a '^FAIL' >&2; then why="${why:+$why; }its script failed"; fi
  record_end "$name" "$why" "$ms" "$status"
}

# The monitor's output turned off (`xrandr --output ... --off`) while the
# program holds a full-screen mode, then SIGTERM: SDL, giving the desktop its
# mode back, asks about a CRTC that drives nothing (BadRRCrtc), which must not
# end the program with Xlib's status 1. The output is turned on again after.
run_output_off_case() {
  local name=$1 output ms=- status=- t0 t1
  err="$shots/$tag-$name-stderr.txt"
  : >"$err"
  output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
  TYRDYSH_SCRIPT=quit_full_screen SDL_AUDIODRIVER=dummy "$program" 2>"$err" &
  game_pid=$!
  why=
  if ! await_line "script: waiting for the focus to leave and come back"; then
    why="never reached full screen"
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  else
    await "the screen in the full-screen mode" screen_is 640x480
    xrandr --output "$output" --off
    t0=$(date +%s%N)
    kill -TERM "$game_pid"
    await_end "the program ends on SIGTERM with the output off" || why="$missed"
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    [ -n "$why" ] || [ "$status" = 0 ] || why="exit status $status: $(grep -a -m 1 '^X Error' "$err" || true)"
  fi
  xrandr --output "$output" --auto
  record_end "$name" "$why" "$ms" "$status"
}

# The program's stdout and stderr a pipe whose reader has gone, as with
# `tyrdysh2 2>&1 | true`: every line it writes fails (the scripted program
# writes one at its first pass, and more each frame it judges). It must go on
# (its window drawn, with the toolbar) and end cleanly on SIGTERM.
run_closed_output_case() {
  local name=closed_output status=- t0 t1
  err="$shots/$tag-$name-stderr.txt"
  echo "(its output went to a closed pipe)" >"$err"
  # Python ignores SIGPIPE itself: the program gets the default back.
  TYRDYSH_SCRIPT=quit_wait SDL_AUDIODRIVER=dummy python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
r, w = os.pipe()
os.close(r)
os.dup2(w, 1)
os.dup2(w, 2)
os.execv(sys.argv[1], sys.argv[1:])' "$program" &
  game_pid=$!
  window= wx= wy= ww= wh=
  why=
  await --or-return "its window drawn" drawn_or_ended || why="$missed"
  local ms=-
  if [ -z "$why" ]; then
    t0=$(date +%s%N)
    kill -TERM "$game_pid"
    await_end "the program ends on SIGTERM" || why="$missed"
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    [ -n "$why" ] || [ "$status" = 0 ] || why="exit status $status"
  elif [ "$status" = - ]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  record_end "$name" "$why" "$ms" "$status"
}
# A check: the program's window found and drawn where it stays; one that has
# ended by itself never will be (status is its exit status).
drawn_or_ended() {
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    seen="ended by itself before its window was drawn"
    return 2
  fi
  [ -n "$window" ] || window=$(xdotool search --onlyvisible --classname tyrdysh2 2>/dev/null | head -n1 || true)
  seen="no window"
  [ -n "$window" ] && window_settled
}

# No display: the program must not start without a window (SDL's offscreen
# driver) but end at once, not 0, with SDL's reason and its own sentence on stderr. Unset, and with
# SDL_VIDEODRIVER naming a driver that has no display.   <name> [VAR=value ...]
run_no_display_case() {
  local name=$1 status=-
  shift
  err="$shots/$tag-$name-stderr.txt"
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" SDL_AUDIODRIVER=dummy "$program" 2>"$err" &
  game_pid=$!
  why=
  await_end "the program refuses to start" || why=$missed
  if [ "$status" = 0 ] || [ "$status" = 137 ]; then why="${why:+$why; }exit status $status"; fi
  grep -q '^tyrdysh2: .*not available' "$err" || why="${why:+$why; }no reason on stderr"
  # The box's own sentence, on stderr where no box can be shown.
  grep -qxF 'tyrdysh2: Тырдыш II не запускается: не нашлось экрана, где показать игру.' "$err" ||
    why="${why:+$why; }not the program's own sentence on stderr"
  record "$name" "$why" "refused with status $status: $(grep -m 1 '^tyrdysh2: ' "$err" || true)"
}

# The command line: --help and --version answer and end, anything else is
# refused with status 2; none of them starts the game (which would wait here
# until await's deadline, when it is ended hard).   <name> <expected status> <line expected> <argument...>
run_command_line_case() {
  local name=$1 expected=$2 line=$3 status=-
  shift 3
  err="$shots/$tag-$name-stderr.txt"
  local out="$shots/$tag-$name-stdout.txt"
  SDL_AUDIODRIVER=dummy "$program" "$@" >"$out" 2>"$err" &
  game_pid=$!
  why=
  await_end "the program answers and ends" || why=$missed
  [ "$status" = "$expected" ] || why="${why:+$why; }exit status $status, not $expected"
  grep -qxE "$line" < <(cat "$out" "$err") || why="${why:+$why; }no line like '$line'"
  record "$name" "$why" "status $status"
}

if [ "$system" = modes ]; then start_xorg_modes; else start_xvfb; fi
if [ "$system" = bare ]; then
  usage='Usage: tyrdysh2 \[--help \| --version\]'
  run_command_line_case help 0 "$usage" --help
  run_command_line_case version 0 'tyrdysh2 \(Тырдыш II\) [0-9]+\.[0-9]+\.[0-9]+' --version
  run_command_line_case unknown_option 2 "$usage" --fullscreen
  run_command_line_case argument 2 "$usage" level1
  run_command_line_case help_and_more 2 "$usage" --help --version
fi
case $system in
  modes)
    # First: a case below that leaves the screen in a full-screen mode would
    # leave it so for every case after it.
    run_refocus_case full_screen_refocused
    run_case full_screen quit_full_screen active TERM
    run_case full_screen_interrupt quit_full_screen active INT
    run_case full_screen_hangup quit_full_screen active HUP
    run_case full_screen_quit quit_full_screen active QUIT
    run_case full_screen_inactive quit_full_screen inactive TERM
    # Last: the screen's output comes back at its preferred mode.
    run_output_off_case full_screen_output_off
    ;;
  bare)
    run_case active quit_wait active TERM
    run_case active_interrupt quit_wait active INT
    run_case active_hangup quit_wait active HUP
    run_case active_quit quit_wait active QUIT
    run_case dialog quit_dialog active TERM
    run_case full_screen quit_full_screen active TERM
    run_case full_screen_hangup quit_full_screen active HUP
    run_case full_screen_quit quit_full_screen active QUIT
    run_case inactive quit_wait inactive TERM
    run_case inactive_interrupt quit_wait inactive INT
    run_case inactive_dialog quit_dialog inactive TERM
    run_case dummy_driver quit_wait none TERM
    run_closed_output_case
    run_no_display_case no_display
    run_no_display_case no_display_x11 SDL_VIDEODRIVER=x11
    ;;
  openbox)
    run_case inactive quit_wait inactive TERM
    run_case minimised quit_wait minimised TERM
    # SDL minimises a full-screen window that loses the focus, and leaves its mode.
    run_case full_screen_inactive quit_full_screen inactive TERM
    run_case full_screen_inactive_hangup quit_full_screen inactive HUP
    run_case minimised_dialog quit_dialog minimised TERM
    ;;
  windows)
    run_case active quit_wait active session
    run_case inactive quit_wait inactive session
    run_case inactive_dialog quit_dialog inactive session
    run_case full_screen_inactive quit_full_screen inactive session
    run_case minimised quit_wait minimised session
    run_case inactive_end_only quit_wait inactive "session end-only"
    ;;
esac
# With the message box of a refused mode up, on a screen smaller than any full-screen mode.
if [ "$system" != modes ]; then
  start_xvfb 600x400
  case $system in
    bare)
      run_case box quit_refused active TERM
      run_case box_interrupt quit_refused active INT
      run_case box_hangup quit_refused active HUP
      run_case box_quit quit_refused active QUIT
      run_case box_inactive quit_refused inactive TERM
      run_case box_inactive_interrupt quit_refused inactive INT
      # From the settings dialog, open over full screen.
      run_case box_full_screen_dialog quit_refused_settings active TERM
      ;;
    openbox)
      run_case box quit_refused active TERM
      run_case box_inactive quit_refused inactive TERM
      run_case box_minimised quit_refused minimised TERM
      run_case box_full_screen_dialog quit_refused_settings active TERM
      run_case box_full_screen_dialog_minimised quit_refused_settings minimised HUP
      ;;
    windows)
      run_case box quit_refused active session
      run_case box_inactive quit_refused inactive session
      run_case box_full_screen_dialog quit_refused_settings active session
      ;;
  esac
fi
[ "$failures" -eq 0 ] || fail "$failures of ${#results[@]} cases"
