#!/usr/bin/env bash
# End-to-end checks of the Windows program under Wine on its own Xvfb, with the
# helpers and the shared scenarios of tests/e2e/e2e.sh. Without a window
# manager Wine frames nothing itself: the X window is the client area, and
# Windows' frame metrics give the same geometry as the X11 fallback border.
#   e2e_windows.sh <program.exe> <scenario> <shot folder> <wine runner> <wine prefix>
# The installer scenario takes the setup .exe from TYRDYSH_SETUP.
# Scenarios: those of e2e.sh that have a Windows meaning (title, play, credits,
# settings), Windows forms of fullscreen, refused and inactive, and quit, nofiles,
# installer.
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

# With the system's own audio (none here: the game stays silent and running),
# a game with shots fired, full screen, and out by closing the window.
scenario_quit() {
  start_xvfb
  start_game env -u SDL_AUDIODRIVER
  toolbar 0
  click $((ww / 2)) $((wh / 2 - 99 + 18 + 156 + 11))  # "Убить-замочить!!!!!"
  sleep 1
  hold space 0.5
  shot playing
  expect_at_least "HUD lines of the game under way" "$(fraction playing 0 $((area_top + 1)) 90 50 "$bright")" 0.05
  toolbar 3
  sleep 1
  close_and_expect_clean_exit
}

# A full-screen mode the screen cannot take: the message box says exactly why
# (Wine's window trace gives the text of each control it makes), its OK closes
# it, the window loses its frame where it stands with the drawing area dark,
# and the toolbar brings a framed window back.
scenario_refused() {
  start_xvfb 600x400  # smaller than any full-screen mode the game asks for
  start_game env WINEDEBUG=-all,+win
  local left=$wx top=$wy box="" n
  toolbar 3
  for n in $(seq 25); do
    box=$(xdotool search --onlyvisible --name "Тырдыш II" 2>/dev/null | grep -vx "$window" | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || fail "no message box"
  grep -aqF 'L"Display mode cannot be changed (640x480 16bit)" L"Static"' "$shots/$scenario-stderr.txt" ||
    fail "the message box does not say \"Display mode cannot be changed (640x480 16bit)\""
  echo "ok: message box \"Display mode cannot be changed (640x480 16bit)\""
  sleep 0.5  # laid out
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove $((X + WIDTH - 48)) $((Y + HEIGHT - 17)) click 1  # OK, at the lower right
  for n in $(seq 10); do
    xdotool search --onlyvisible --name "Тырдыш II" 2>/dev/null | grep -qx "$box" || break
    sleep 0.2
  done
  xdotool search --onlyvisible --name "Тырдыш II" 2>/dev/null | grep -qx "$box" &&
    fail "OK left the box open (box ${WIDTH}x$HEIGHT at $X,$Y)"
  read_geometry
  # Borderless in place: the client area now fills what the frame was.
  local frame_top=$((top - wy))
  [ "$wx" -eq $((left - 4)) ] && [ "$frame_top" -gt 0 ] && [ "$ww" -eq $((451 + 8)) ] &&
    [ "$wh" -eq $((340 + frame_top + 4)) ] || fail "window after the refusal at $wx,$wy ${ww}x$wh"
  echo "ok: borderless ${ww}x$wh in the place of the frame"
  shot down
  expect_below "drawing area black while the display is down" \
    "$(fraction down 0 "$area_top" "$ww" $((wh - area_top)) 'max(r,max(g,b))>0.1')" 0.001
  expect_at_least "toolbar still there" "$(fraction down 100 4 340 18 "$toolbar_grey")" 0.95
  toolbar 3
  sleep 1
  read_geometry
  shot back
  [ "$wy" -gt 0 ] || fail "no frame above the window after returning: at $wx,$wy"
  expect_at_least "banner back on the message line" "$(fraction back 0 $((wh - 22)) 360 16 "$bright")" 0.08
}

# Full screen and back. Back in a window, the outer frame keeps the full-screen
# size at 0,0 with Windows' own frame around the client area (Wine's: 3, 22,
# 3, 3), not the X11 fallback the Linux scenario expects.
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
  toolbar 3
  sleep 1
  read_geometry
  shot window
  [ "$ww" -eq $((1024 - 3 - 3)) ] && [ "$wh" -eq $((768 - 22 - 3)) ] ||
    fail "client area ${ww}x$wh, expected the full-screen size less Windows' frame"
  [ "$wx" -eq 3 ] && [ "$wy" -eq 22 ] || fail "client area at $wx,$wy"
  echo "ok: framed window ${ww}x$wh at $wx,$wy"
  expect_at_least "toolbar of the window" "$(fraction window 100 4 800 18 "$toolbar_grey")" 0.95
  expect_at_least "banner at the foot of the window" "$(fraction window 0 $((wh - 22)) 360 16 "$bright")" 0.08
}

# Under a window manager (openbox), where Wine sees the focus go to another
# program: the window carries the game's icon, and no frame is drawn while
# the other program has the focus.
scenario_inactive() {
  start_xvfb
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
  start_game
  xprop -id "$window" _NET_WM_ICON | grep -qF 'Icon (32 x 32)' || fail "no 32 x 32 window icon"
  echo "ok: window icon 32 x 32"
  xmessage -geometry 200x60+0+0 "another application" &
  pids+=($!)
  local other
  other=$(wait_for_window xmessage) || fail "no other window"
  xdotool windowactivate --sync "$other"
  sleep 0.5
  shot away1
  sleep 0.6
  shot away2
  expect_below "pixels changed while another program has the focus" "$(client_diff away1 away2)" 1
  expect_at_least "last picture kept on screen" "$(fraction away2 0 $((wh - 22)) 360 16 "$bright")" 0.08
  xdotool windowactivate --sync "$window"
  sleep 0.5
  shot back1
  sleep 0.6
  shot back2
  expect_at_least "pixels changed once the focus is back" "$(client_diff back1 back2)" 20
}

# The prefix's registry, one line per value, each after its key; keys written
# with / for \ so they read plainly ([Software/Wine], not [Software\\Wine]).
registry_lines() {
  awk -v file="$1" '
    /^#time=/ || /^;; All keys relative/ { next }
    /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); gsub(/\\\\/, "/", key); print file ": " key; next }
    { print file ": " key " " $0 }' "$WINEPREFIX/$1"
}

# The prefix's files and registry, less what Wine itself rewrites at every
# start: its enumeration of devices.
prefix_state() {
  local housekeeping='^[a-z]+\.reg: \[(System/CurrentControlSet/(Control/(Class|DeviceClasses|Video)|Enum)|Hardware/DEVICEMAP|Software/Microsoft/Windows NT/CurrentVersion/NetworkCards)[]/]'
  (cd "$WINEPREFIX/drive_c" && find . -type f -printf '%P %s %T@\n' | sort)
  local reg
  for reg in system.reg user.reg userdef.reg; do registry_lines "$reg"; done | grep -vE "$housekeeping"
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

# The installer, silent, in a fresh prefix: the program, its Start-menu entry
# and its uninstaller in place, the installed program showing the title screen,
# and after the silent uninstall nothing of ours left. NSIS's uninstaller runs
# from a copy in %TEMP% that Windows deletes at the next restart: the check
# comes after one (wineboot -r); an empty ~nsu*.tmp folder may stay, as on Windows.
scenario_installer() {
  local setup=${TYRDYSH_SETUP:?the setup .exe}
  export WINEPREFIX=$shots/installer-prefix
  rm -rf "$WINEPREFIX"
  "$wine_run" "$WINEPREFIX"
  runner=("$wine_run" "$WINEPREFIX")
  prefix_state | grep -v '^users/[^/]*/Temp/' >"$shots/installer-before.txt"
  start_xvfb
  "$wine_run" "$WINEPREFIX" "$setup" /S || fail "setup /S failed"
  wineserver -w
  local user_dir
  user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Tyrdysh2)
  local files=("$user_dir/tyrdysh2.exe" "$user_dir/uninstall.exe" "$user_dir/README-ru.txt"
               "$user_dir/README-en.txt" "$user_dir/licences/SDL2.txt"
               "$user_dir/../../../Roaming/Microsoft/Windows/Start Menu/Programs/Тырдыш II.lnk")
  local f
  for f in "${files[@]}"; do [ -f "$f" ] || fail "not installed: $f"; done
  echo "ok: program, read-mes, licences, uninstaller and Start-menu entry installed"
  strings -el "${files[5]}" | grep -qi 'tyrdysh2\.exe' || fail "the Start-menu entry does not point at the program"
  echo "ok: the Start-menu entry points at the program and takes its icon"
  local entry
  entry=$(registry_lines user.reg | grep -F 'user.reg: [Software/Microsoft/Windows/CurrentVersion/Uninstall/tyrdysh2] ' || true)
  grep -qF '"DisplayName"="\x422\x44b\x440\x434\x44b\x448 II"' <<<"$entry" || fail "no installed-programs entry: $entry"
  grep -qF 'uninstall.exe\" /S"' <<<"$entry" || fail "no silent uninstall command: $entry"
  echo "ok: listed among the installed programs as Тырдыш II, with its uninstaller"

  program=$user_dir/tyrdysh2.exe
  start_game
  shot title
  expect_at_least "installed program: toolbar" "$(fraction title 100 4 340 18 "$toolbar_grey")" 0.95
  expect_at_least "installed program: banner" "$(fraction title 0 $((wh - 22)) 360 16 "$bright")" 0.08
  close_and_expect_clean_exit

  "$wine_run" "$WINEPREFIX" "$user_dir/uninstall.exe" /S || fail "uninstall /S failed"
  wineserver -w
  WINEDEBUG=-all wine wineboot -r
  wineserver -w
  # Empty keys may stay: the system's list of installed programs, made with
  # the first entry, and Wine's own records of menu entries.
  prefix_state | grep -v '^users/[^/]*/Temp/' |
    grep -vE '^user\.reg: \[(Software/Microsoft/Windows/CurrentVersion/Uninstall|Software/Wine/(FileOpenAssociations|MenuFiles))\] ?$' \
    >"$shots/installer-after.txt"
  local changes
  changes=$(diff "$shots/installer-before.txt" "$shots/installer-after.txt" || true)
  [ -z "$changes" ] || fail "the uninstall left traces:"$'\n'"$changes"
  local left
  left=$(cd "$WINEPREFIX"/drive_c/users/*/Temp && find . -mindepth 1 ! -type d -o -type d ! -name '~nsu*.tmp' || true)
  [ -z "$left" ] || fail "left in the temporary folder: $left"
  echo "ok: the silent uninstall leaves nothing of ours"
  rm -rf "$WINEPREFIX"
}

"scenario_$scenario"
