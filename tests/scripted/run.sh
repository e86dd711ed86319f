#!/usr/bin/env bash
# Plays one scenario of the scripted test program on its own X server:
#   run.sh <program> <scenario> <shot folder> <system>[-<dpi>] [<runner> ...]
# bare: Xvfb alone; openbox: under that window manager; windows: the .exe
# through the runner (Wine). With a dpi (bare-192, windows-192) the desktop is
# scaled to it (Xft.dpi; Wine's LogPixels, in a prefix of its own). The program
# judges its own captures; this passes when it ends cleanly with "script:
# passed". Captures go to <shot folder>/<system>[-<dpi>].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
program=$1 scenario=$2 system=${4%-*} dpi=
shots=$3/$4
runner=("${@:5}")
[ "$system" = "$4" ] || dpi=${4##*-}
wm=
[ "$system" = openbox ] && wm=openbox
tag=$scenario
mkdir -p "$shots"
rm -f "$shots/$scenario"-*
trap cleanup EXIT

[ -z "$dpi" ] || ! under_wine || runner[1]=${runner[1]}-dpi$dpi
start_xvfb
[ -z "$dpi" ] || set_desktop_dpi "$dpi"
status=0
# The time-out only catches a hang: the scenario's own frames decide.
TYRDYSH_SCRIPT=$scenario TYRDYSH_SCRIPT_OUT=$shots TYRDYSH_SCRIPT_DPI=${dpi:-96} SDL_AUDIODRIVER=dummy \
  timeout 240 "${runner[@]}" "$program" 2>"$(stderr_file)" || status=$?
grep -avE '^(wine|[0-9a-f]{4}:)' "$(stderr_file)" || true
[ "$status" -eq 0 ] || fail "exit status $status"
# Windows' stderr ends its lines with CR LF.
[ "$(tr -d '\r' <"$(stderr_file)" | grep -a '^script: ' | tail -n1)" = "script: passed" ] ||
  fail "the script did not pass"
