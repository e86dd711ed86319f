#!/usr/bin/env bash
# Plays one scenario of the scripted test program on its own X server:
#   run.sh <program> <scenario> <shot folder> bare|openbox|windows [<runner> ...]
# bare: Xvfb alone; openbox: under that window manager; windows: the .exe
# through the runner (Wine). The program judges its own captures; this passes
# when it ends cleanly with "script: passed". Captures go to <shot folder>/<system>.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
program=$1 scenario=$2 system=$4
shots=$3/$system
runner=("${@:5}")
wm=
[ "$system" = openbox ] && wm=openbox
tag=$scenario
mkdir -p "$shots"
rm -f "$shots/$scenario"-*
trap cleanup EXIT

start_xvfb
status=0
# The time-out only catches a hang: the scenario's own frames decide.
TYRDYSH_SCRIPT=$scenario TYRDYSH_SCRIPT_OUT=$shots SDL_AUDIODRIVER=dummy \
  timeout 240 "${runner[@]}" "$program" 2>"$(stderr_file)" || status=$?
grep -avE '^(wine|[0-9a-f]{4}:)' "$(stderr_file)" || true
[ "$status" -eq 0 ] || fail "exit status $status"
# Windows' stderr ends its lines with CR LF.
[ "$(tr -d '\r' <"$(stderr_file)" | grep -a '^script: ' | tail -n1)" = "script: passed" ] ||
  fail "the script did not pass"
