#!/usr/bin/env bash
# End-to-end checks of the Windows program under Wine on its own Xvfb, with the
# helpers and the shared scenarios of tests/e2e/e2e.sh. Without a window
# manager Wine frames nothing itself: the X window is the client area, and
# Windows' frame metrics give the same geometry as the X11 fallback border.
#   e2e_windows.sh <program.exe> <scenario> <shot folder> <wine runner> <wine prefix>
# Scenarios: those of e2e.sh that have a Windows meaning (title, play, credits,
# settings, fullscreen), and quit, nofiles, installer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/e2e.sh"
wine_run=${runner[0]}
# The tests own the prefix; start each from a settled server.
export WINEPREFIX=${runner[1]}
wineserver -w

# Closing the window as a player does (Alt+F4, turned into WM_CLOSE) ends the
# program with status 0.
close_and_expect_clean_exit() {
  xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2)) click 1
  sleep 0.3
  xdotool key alt+F4
  local status=0 n
  for n in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$game_pid" 2>/dev/null && fail "still running after Alt+F4"
  wait "$game_pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
  echo "ok: closing the window ends the program cleanly"
}

scenario_quit() {
  start_xvfb
  start_game
  toolbar 3  # into full screen and out again by closing
  sleep 1
  close_and_expect_clean_exit
}

# The prefix's files and registry, one line per file and per registry value,
# less what Wine itself rewrites at every start: its device enumeration keys.
prefix_state() {
  local housekeeping='^\[(System\\\\CurrentControlSet\\\\(Control\\\\(Class|DeviceClasses|Video)|Enum)|Hardware\\\\DEVICEMAP|Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards)(\\\\|\])'
  (cd "$WINEPREFIX" && find . -path ./dosdevices -prune -o -type f ! -name '*.reg' -printf '%P %s %T@\n' | sort)
  local reg
  for reg in system.reg user.reg userdef.reg; do
    awk -v file="$reg" -v skip="$housekeeping" '
      /^#time=/ || /^;; All keys relative/ { next }
      /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); ignored = key ~ skip; if (!ignored) print file ": " key; next }
      !ignored { print file ": " key " " $0 }' "$WINEPREFIX/$reg"
  done
}

# Nothing stored: a fresh prefix holds the same files and registry values
# before and after a run that plays, changes settings and quits.
scenario_nofiles() {
  export WINEPREFIX=$shots/nofiles-prefix
  rm -rf "$WINEPREFIX"
  "$wine_run" "$WINEPREFIX"
  prefix_state >"$shots/nofiles-before.txt"
  runner=("$wine_run" "$WINEPREFIX")
  start_xvfb
  start_game
  toolbar 0
  click $((ww / 2)) $((wh / 2 - 99 + 18 + 156 + 11))
  toolbar 1
  click $((ww / 2)) $((wh / 2 - 93 + 18 + 159 + 12))  # "Готово"
  hold Right
  sleep 1
  close_and_expect_clean_exit
  wineserver -w  # the registry is written when the server ends
  prefix_state >"$shots/nofiles-after.txt"
  local changes
  changes=$(diff "$shots/nofiles-before.txt" "$shots/nofiles-after.txt" || true)
  [ -z "$changes" ] || fail "the run left traces in the prefix:"$'\n'"$changes"
  echo "ok: no file and no registry value changed"
  rm -rf "$WINEPREFIX"
}

"scenario_$scenario"
