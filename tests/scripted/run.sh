#!/usr/bin/env bash
# Plays one scenario of the scripted test program on its own X server:
#   run.sh <program> <scenario> <shot folder> bare|openbox|windows [<runner> ...]
# bare: Xvfb alone; openbox: under that window manager; windows: the .exe
# through the runner (Wine). The program judges its own captures; this passes
# when it ends cleanly with "script: passed". Captures go to the shot folder.
set -euo pipefail
program=$1 scenario=$2 shots=$3 system=$4
runner=("${@:5}")
tag=$scenario-$system
mkdir -p "$shots"
rm -f "$shots/$scenario"-*.bmp "$shots/$tag-stderr.txt"

pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL [$tag]: $*" >&2; exit 1; }

# Xvfb picks a free display number itself and writes it to the pipe.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 number <"$fifo" || fail "Xvfb did not start"
rm -f "$fifo"
export DISPLAY=":$number"
if [ "$system" = openbox ]; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.2
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || fail "openbox did not start"
fi

status=0
# The time-out only catches a hang: the scenario's own frames decide.
TYRDYSH_SCRIPT=$scenario TYRDYSH_SCRIPT_OUT=$shots SDL_AUDIODRIVER=dummy \
  timeout 240 "${runner[@]}" "$program" 2>"$shots/$tag-stderr.txt" || status=$?
grep -avE '^(wine|[0-9a-f]{4}:)' "$shots/$tag-stderr.txt" || true
[ "$status" -eq 0 ] || fail "exit status $status"
# Windows' stderr ends its lines with CR LF.
[ "$(tr -d '\r' <"$shots/$tag-stderr.txt" | grep -a '^script: ' | tail -n1)" = "script: passed" ] ||
  fail "the script did not pass"
