# The helpers every test script shares (tests/lib/desktop.sh adds the X
# server's and the program's window): failing with a word, waiting for a state,
# comparing figures, ending what a script started, and judging shots of the
# program's client area. Source it from a script of `set -euo pipefail`.
#
# No judgement waits a fixed time: `await` repeats a check until it holds and
# fails with the last thing it saw once `patience` seconds have passed, a limit
# that only catches a hang.

patience=${TYRDYSH_E2E_PATIENCE:-30}

# A command that fails outside a check ends the script (set -e) without a
# word: the trap says which one it was. Functions and subshells inherit it.
set -E
trap 'echo "FAIL [${tag:-${0##*/}}]: status $? from \"$BASH_COMMAND\" (line $LINENO)" >&2' ERR

fail() { echo "FAIL [${tag:-${0##*/}}]: $*" >&2; exit 1; }

# Repeats a check until it holds: await [--or-return] <what> <check> [arguments].
# A check is a command that leaves what it saw in `seen` and returns 0 when the
# state is there, 1 while it may still come, and anything else when it never
# will (the program ended): then await gives up at once. Given up or past the
# deadline, it fails the script with what it waited for and saw; with
# --or-return it returns 1 instead and leaves that in `missed`, for a script
# that goes on to its next case. await_pause is the pause between two looks
# (0.1 s; a caller that times the state's coming sets a shorter one).
await() {
  local or_return=
  [ "$1" != --or-return ] || { or_return=yes; shift; }
  # The clock in microseconds: SECONDS counts whole ones, and a deadline by it
  # came up to a second early.
  local what=$1 deadline=$((${EPOCHREALTIME//[!0-9]/} + patience * 1000000)) status
  shift
  seen= missed=
  while :; do
    status=0
    "$@" || status=$?
    [ "$status" -ne 0 ] || break
    if [ "$status" -eq 1 ] && [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ]; then
      sleep "${await_pause:-0.1}"  # the deadline, not the pause, decides
      continue
    fi
    missed="$what: $seen"
    [ "$status" -ne 1 ] || missed+=" (still so after $patience s)"
    [ -n "$or_return" ] || fail "$missed"
    return 1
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

# What is started is ended in reverse order at exit (the program leaves while
# its display is still there): stop_at_exit <pid>, or on_exit+=(<command>).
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

# Shots: <shots>/<tag>-<name>.png, of the screen (or the page) in which the
# program's client area, ww x wh, stands at wx,wy.
shot_file() { echo "$shots/$tag-$1.png"; }

# Colour tests for ImageMagick's -fx.
toolbar_grey='abs(r-200/255)<0.03&&abs(g-200/255)<0.03&&abs(b-200/255)<0.03'
bright='max(r,max(g,b))>0.7'
lit='max(r,max(g,b))>0.1'
caption_blue='abs(r-10/255)<0.05&&abs(g-36/255)<0.05&&abs(b-106/255)<0.05'

# The toolbar's height is the shell's own constant, read where it stands
# (these scripts also run outside a build: tools/release tests its package
# with them).
toolbar_height=$(sed -n 's/.*ToolBarHeight = \([0-9]\+\);.*/\1/p' \
                   "$(dirname "${BASH_SOURCE[0]}")/../../shell/main_window.h")
[ -n "$toolbar_height" ] || fail "no ToolBarHeight in shell/main_window.h"

# Regions: x y w h in client pixels, from the client area's present size.
toolbar_plain() { echo 100 4 $((ww - 111)) $((toolbar_height - 8)); }  # right of the buttons, inside the edges
drawing_area() { echo 0 "$toolbar_height" "$ww" $((wh - toolbar_height)); }
banner() { echo 0 $((wh - 22)) 360 16; }  # the message line's text
hud_lines() { echo 0 $((toolbar_height + 1)) 90 50; }

# Fraction of the pixels of a region of a shot for which an fx test holds:
#   fraction <shot> <x> <y> <w> <h> <test>
fraction() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 test=$6
  convert "$(shot_file "$name")" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage \
    -fx "$test" -format "%[fx:mean]" info:
}
# Judges a shot already taken: judge_at_least|judge_below <what> <shot> <region> <test> <limit>.
judge_at_least() { expect_at_least "$1" "$(fraction "$2" $3 "$4")" "$5"; }
judge_below() { expect_below "$1" "$(fraction "$2" $3 "$4")" "$5"; }
