#!/usr/bin/env bash
# The program ends cleanly and at once when the system asks, whatever its state:
#   quit.sh <scripted program> <shot folder> bare|openbox|windows [<helper.exe> <runner> ...]
# bare (Xvfb) and openbox: SIGTERM or SIGINT in each of the states below; the
# program must end with status 0 (its own shutdown ran, which leaves a
# full-screen mode) within the bound. windows: the session's end, sent as
# Windows sends it at log-off (the helper end_session.exe), under openbox so that
# Wine sees the focus leave. Every case starts the scripted program afresh in a
# scenario that brings it to its state and then waits; a table of the measured
# times ends the output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
program=$1 shots=$2 system=$3
helper=${4:-}
runner=("${@:5}")
wm=
[ "$system" = bare ] || wm=openbox
tag=quit-$system
mkdir -p "$shots"
trap cleanup EXIT
# The program must end on the request by itself, with status 0; the time it
# took (0.5 s is the aim) is printed as a figure, not judged, since a loaded
# machine decides it as much as the program. A program that misses the request
# never ends: the guard (30 s, a hang only) ends it hard, and that fails.
guard_s=30

# Until a line of the program's stderr (under Wine with its \r), read as it
# comes: false when the program ends without it (tail follows the file while
# the program lives; the pipe it writes to closes with the line found).
await_line() {
  grep -qxF -m 1 -e "$1" -e "$1"$'\r' < <(tail -n +1 -f --pid="$game" "$err" || true)
}

# Another program takes the focus, as the desktop gives it.
focus_elsewhere() {
  start_other_program
  focus "$other"
}

results=() failures=0
# One case: <name> <scenario> <how it is brought to its state> <request>
#   state: active, inactive, minimised, none (the dummy driver: it has no focus)
#   request: TERM, INT (signals), session (the helper: the query, then the end)
#   or "session end-only" (the end alone)
run_case() {
  local name=$1 scenario=$2 state=$3 request=$4 environment=()
  err="$shots/$tag-$name-stderr.txt"
  : >"$err"  # there before tail follows it, which may be before the program starts
  [ "$state" = none ] && environment=(SDL_VIDEODRIVER=dummy)
  env "${environment[@]}" TYRDYSH_SCRIPT="$scenario" SDL_AUDIODRIVER=dummy \
    "${runner[@]}" "$program" 2>"$err" &
  game=$! game_pid=$!
  local ready="script: waiting for the focus to leave and come back"
  [ "$state" = none ] && ready="script: $scenario"
  if ! await_line "$ready"; then
    why="never reached its state"
  else
    why=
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
      [ -n "$ms" ] || { ms=-; why="did not end on the session's end"; kill -KILL "$game" 2>/dev/null || true; }
      wait "$game" && status=0 || status=$?
    else
      local t0 t1
      t0=$(date +%s%N)
      kill -"$request" "$game"
      # The guard: a program that never ends is ended hard.
      # Its output goes nowhere: a guard outliving the case must not hold the test's.
      ( sleep "$guard_s"; kill -KILL "$game" ) >/dev/null 2>&1 &
      local guard=$!
      wait "$game" && status=0 || status=$?
      t1=$(date +%s%N)
      kill "$guard" 2>/dev/null || true
      wait "$guard" 2>/dev/null || true
      ms=$(((t1 - t0) / 1000000))
    fi
    if [ -z "$why" ]; then
      if [ "$status" != 0 ]; then why="exit status $status"; fi
    fi
  else
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  if tr -d '\r' <"$err" | grep -a '^FAIL' >&2; then why="${why:+$why; }its script failed"; fi
  if [ -n "$why" ]; then
    failures=$((failures + 1))
    results+=("FAIL  $name: $why (${ms} ms, status $status)")
  else
    results+=("ok    $name: ended in $ms ms, status 0")
  fi
}

start_xvfb
case $system in
  bare)
    run_case active quit_wait active TERM
    run_case active_interrupt quit_wait active INT
    run_case dialog quit_dialog active TERM
    run_case full_screen quit_full_screen active TERM
    run_case inactive quit_wait inactive TERM
    run_case inactive_interrupt quit_wait inactive INT
    run_case inactive_dialog quit_dialog inactive TERM
    run_case dummy_driver quit_wait none TERM
    ;;
  openbox)
    run_case inactive quit_wait inactive TERM
    run_case minimised quit_wait minimised TERM
    # SDL minimises a full-screen window that loses the focus, and leaves its mode.
    run_case full_screen_inactive quit_full_screen inactive TERM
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
printf '%s\n' "${results[@]}"
[ "$failures" -eq 0 ] || fail "$failures of ${#results[@]} cases"
