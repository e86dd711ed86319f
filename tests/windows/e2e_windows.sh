#!/usr/bin/env bash
# End-to-end checks of the Windows program under Wine on its own Xvfb, with the
# helpers of tests/lib. Without a window manager Wine frames nothing
# itself: the X window is the client area, and Windows' frame metrics give the
# same geometry as the X11 fallback border.
#   e2e_windows.sh <program.exe> <scenario> <shot folder> [openbox] <wine runner> <wine prefix>
# Scenarios: fullscreen, refused, refused_settings, inactive and resize_by_frame (under
# openbox), quit, nofiles, and installer, which takes the setup .exe from
# TYRDYSH_SETUP; the desktop's scale is tests/e2e/e2e.sh's, through Wine's runner.
# All but installer take the scripted program, which says where its controls
# are (tests/lib/desktop.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
e2e_arguments "$@"
wine_run=${runner[0]}

# Closing the window as a player does (a click for the focus, then Alt+F4,
# turned into WM_CLOSE) ends the program with status 0.
close_with_alt_f4() {
  click_at $((ww / 2)) $((wh / 2))
  await "the keyboard goes to the window" keys_reach_window
  xdotool key alt+F4
  expect_clean_exit Alt+F4
}
# A check: the window has the X focus, or (without a window manager, where
# Wine leaves the focus at PointerRoot) the pointer is over it.
keys_reach_window() {
  local focus X Y
  focus=$(xdotool getwindowfocus -f 2>/dev/null || echo none)
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(X|Y)=')"
  seen="focus $focus, pointer at $X,$Y"
  [ "$focus" = "$window" ] && return 0
  [ "$focus" = 1 ] && [ "$X" -ge "$wx" ] && [ "$X" -lt $((wx + ww)) ] &&
    [ "$Y" -ge "$wy" ] && [ "$Y" -lt $((wy + wh)) ]
}

# With the system's own audio (none here: the game stays silent and running),
# a game with shots fired, full screen, and out by closing the window.
scenario_quit() {
  start_xvfb
  start_game env -u SDL_AUDIODRIVER
  click_control new_game_button
  caption_of new_game
  see_at_least "new-game dialog open" dialog "$caption" "$caption_blue" 0.6
  click_control new_game.start
  see_at_least "HUD lines of the game" playing "$(hud_lines)" "$bright" 0.05
  hold space
  await "the game goes on after firing" picture_moving fired
  judge_at_least "HUD lines of the game under way" fired2 "$(hud_lines)" "$bright" 0.05
  click_control full_screen_button
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  close_with_alt_f4
}

# A full-screen mode the screen cannot take: the message box says exactly why
# (Wine's window trace gives the text of each control it makes), its OK closes
# it, the window loses its frame where it stands with the drawing area dark,
# and the toolbar brings a framed window back.
scenario_refused() {
  start_xvfb 600x400  # smaller than any full-screen mode the game asks for
  start_game env WINEDEBUG=-all,+win
  local left=$wx top=$wy box
  click_control full_screen_button
  await "a message box" other_window_titled "Тырдыш II"
  box=$found
  grep -aqF 'L"Display mode cannot be changed (640x480 16bit)" L"Static"' "$(stderr_file)" ||
    fail "the message box does not say \"Display mode cannot be changed (640x480 16bit)\""
  echo "ok: message box \"Display mode cannot be changed (640x480 16bit)\""
  box_geometry=
  await "the message box laid out" box_settled "$box"
  shot box
  xdotool mousemove $((X + WIDTH - 48)) $((Y + HEIGHT - 17)) click 1  # OK, at the lower right
  await "OK closes the message box (${WIDTH}x$HEIGHT at $X,$Y)" no_other_window_titled "Тырдыш II"
  # Borderless in place: the client area now fills what the frame was.
  await "borderless 459 wide in the place of the frame" fills_frame "$left" "$top"
  see_below "drawing area dark while the display is down" down "$(drawing_area)" "$lit" 0.001
  judge_at_least "toolbar still there" down "$(toolbar_plain)" "$toolbar_grey" 0.95
  click_control full_screen_button
  await "a frame above the window again" below_top
  see_at_least "banner back on the message line" back "$(banner)" "$bright" 0.08
}
# A mode refused from the settings in full screen: the settings size the window
# to the new mode before the display starts, and Windows (unlike X11) gives the
# window that size at once. Under the box the window is drawn at its new size,
# 1:1: the toolbar ends where it ends, not stretched over the larger window.
scenario_refused_settings() {
  start_xvfb 800x600
  start_game
  click_control full_screen_button
  await "full screen 800x600 at 0,0" geometry_is 0 0 800 600
  click_control settings_button
  caption_of settings
  see_at_least "settings dialog open" settings "$caption" "$caption_blue" 0.6
  click_control settings.resolution  # its text
  xdotool key ctrl+a type 1024x768
  click_control settings.done
  await "a message box" other_window_titled "Тырдыш II"
  box_geometry=
  await "the message box laid out" box_settled "$found"
  shot box
  judge_at_least "toolbar at the top" box "100 4 600 $((toolbar_height - 8))" "$toolbar_grey" 0.95
  judge_below "no toolbar below its own height" box "100 $((toolbar_height + 2)) 600 8" "$toolbar_grey" 0.05
}
# Checks: the box has the same place and size as at the last look (X Y WIDTH
# HEIGHT); the window fills the frame that stood around a client area at $1,$2;
# the window has room above it for a frame.
box_settled() {
  local before=$box_geometry
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  box_geometry="$X $Y $WIDTH $HEIGHT"
  seen="${WIDTH}x$HEIGHT at $X,$Y"
  [ "$before" = "$box_geometry" ]
}
fills_frame() {
  read_geometry || { seen="no window"; return 1; }
  local frame_top=$(($2 - wy))
  seen="${ww}x$wh at $wx,$wy"
  [ "$wx" -eq $(($1 - 4)) ] && [ "$frame_top" -gt 0 ] && [ "$ww" -eq $((451 + 8)) ] &&
    [ "$wh" -eq $((340 + frame_top + 4)) ]
}
below_top() {
  read_geometry || { seen="no window"; return 1; }
  seen="${ww}x$wh at $wx,$wy"
  [ "$wy" -gt 0 ]
}

# Full screen and back. Back in a window, the outer frame keeps the full-screen
# size at 0,0 with Windows' own frame around the client area (Wine's: 3, 22,
# 3, 3), not the X11 fallback the Linux scenario expects.
scenario_fullscreen() {
  start_xvfb
  start_game
  click_control full_screen_button
  await "full screen 1024x768 at 0,0" geometry_is 0 0 1024 768
  see_at_least "toolbar across the top of the screen" full "$(toolbar_plain)" "$toolbar_grey" 0.95
  click_control full_screen_button
  await "the full-screen size less Windows' frame, at 3,22" geometry_is 3 22 $((1024 - 3 - 3)) $((768 - 22 - 3))
  see_at_least "toolbar of the window" window "$(toolbar_plain)" "$toolbar_grey" 0.95
  see_at_least "banner at the foot of the window" window "$(banner)" "$bright" 0.08
}

# Under a window manager, where Wine sees the focus go to another program: the
# window carries the game's icon, and no frame is drawn while the other program
# has the focus; with the focus back the program draws again, as the scripted
# program (scenario rest) judges itself.
scenario_inactive() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game env TYRDYSH_SCRIPT=rest
  await "window icon 32 x 32" window_icon_32
  leave_for_other_program
  expect_rest away
  focus "$window"
  await "the pictures after the focus came back judged" script_passed
  expect_clean_exit "the script"
}
window_icon_32() {
  seen=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  grep -qF 'Icon (32 x 32)' <<<"$seen"
}

# Under a window manager, the player drags the frame's lower right corner out,
# which the window follows, then far up and left: the window stops at its
# minimum, the X window as large as the client area Windows has (392 x 323 in
# Windows' frame, 400 x 350 outside), and the message line shows at its foot.
# Wine tells the window manager no minimum: the program has to hold it.
scenario_resize_by_frame() {
  [ -n "$wm" ] || fail "needs a window manager"
  start_xvfb
  start_game
  drag_corner 50
  await "the window follows the corner out" size_is $((451 + 50)) $((340 + 50))
  drag_corner -300
  await "the client area held at Windows' minimum, 392x323" size_is 392 323
  see_at_least "message line at the foot of the window" dragged "$(banner)" "$bright" 0.08
}
# Drags the window manager's grip at the frame's lower right corner by $1
# pixels across and down, in steps of 10 as a hand does.
drag_corner() {
  local left right top bottom
  read -r left right top bottom <<<"$(frame_extents)"
  local x=$((wx + ww + right - 2)) y=$((wy + wh + bottom - 2)) step=$(($1 < 0 ? -10 : 10)) moved
  xdotool mousemove --sync "$x" "$y" mousedown 1
  for ((moved = step; moved * step <= $1 * step; moved += step)); do
    xdotool mousemove --sync $((x + moved)) $((y + moved))
  done
  xdotool mouseup 1
}

# The prefix's registry, one line per value, each after its key; keys written
# with / for \ so they read plainly ([Software/Wine], not [Software\\Wine]).
registry_lines() {
  awk -v file="$1" '
    /^#time=/ || /^;; All keys relative/ { next }
    /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); gsub(/\\\\/, "/", key); print file ": " key; next }
    { print file ": " key " " $0 }' "$WINEPREFIX/$1"
}

# The prefix's folders, files and registry, less what Wine itself rewrites at
# every start: its enumeration of devices, the serial and parallel ports among
# them (written by its mount manager whenever it gets to them).
prefix_state() {
  local housekeeping='^[a-z]+\.reg: \[(System/CurrentControlSet/(Control/(Class|DeviceClasses|Video)|Enum)|Hardware/DEVICEMAP|Software/Microsoft/Windows NT/CurrentVersion/NetworkCards|Software/(Wow6432Node/)?Wine/Ports)[]/]'
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P %s %T@\n' \) | sort)
  local reg
  for reg in system.reg user.reg userdef.reg; do registry_lines "$reg"; done | grep -vE "$housekeeping"
}

# A fresh prefix of the scenario's own, made before its X server starts.
fresh_prefix() {
  export WINEPREFIX=$shots/$tag-prefix
  rm -rf "$WINEPREFIX"
  "$wine_run" "$WINEPREFIX"
  runner=("$wine_run" "$WINEPREFIX")
}

# Nothing stored: a fresh prefix holds the same files and registry values
# before and after a run that plays, changes settings and quits.
scenario_nofiles() {
  fresh_prefix
  prefix_state >"$shots/$tag-before.txt"
  start_xvfb
  start_game
  play_and_change_settings
  close_with_alt_f4
  wineserver -w  # the registry is written when the server ends
  prefix_state >"$shots/$tag-after.txt"
  local changes
  changes=$(diff "$shots/$tag-before.txt" "$shots/$tag-after.txt" || true)
  [ -z "$changes" ] || fail "the run left traces in the prefix:"$'\n'"$changes"
  echo "ok: no file and no registry value changed"
  rm -rf "$WINEPREFIX"
}

# The installer, silent, in a fresh prefix: the program, its Start-menu entry
# and its uninstaller in place, the read-mes with Windows' line ends, an entry
# among the installed programs with its size, the installed program showing the
# title screen, and after the silent uninstall nothing of ours left, not even
# the user's folder of programs or list of installed programs, which the setup
# made there. A setup run over itself (an update) changes none of that. Then,
# where the two were there before the setup, empty, the uninstall leaves them.
# NSIS's uninstaller runs from a copy in %TEMP% that Windows deletes at the next
# restart: the check comes after one (wineboot -r); an empty ~nsu*.tmp folder
# may stay, as on Windows. The uninstaller's copy outlives the program that
# starts it: the scenario waits for the end of Wine's server (wineserver -w).
scenario_installer() {
  setup=${TYRDYSH_SETUP:?the setup .exe}
  fresh_prefix
  prefix_state | grep -v '^users/[^/]*/Temp/' >"$shots/$tag-before.txt"
  start_xvfb
  install_silently
  install_silently
  user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Tyrdysh2)
  local files=("$user_dir/tyrdysh2.exe" "$user_dir/uninstall.exe" "$user_dir/README-ru.txt"
               "$user_dir/README-en.txt" "$user_dir/licences/SDL2.txt"
               "$user_dir/../../../Roaming/Microsoft/Windows/Start Menu/Programs/Тырдыш II.lnk")
  local f
  for f in "${files[@]}"; do [ -f "$f" ] || fail "not installed: $f"; done
  echo "ok: program, read-mes, licences, uninstaller and Start-menu entry installed"
  expect_crlf "$user_dir/README-ru.txt" "$user_dir/README-en.txt"
  grep -qi 'tyrdysh2\.exe' < <(strings -el "${files[5]}") || fail "the Start-menu entry does not point at the program"
  echo "ok: the Start-menu entry points at the program and takes its icon"
  local entry
  entry=$(registry_lines user.reg | grep -F "user.reg: [$uninstall_list/tyrdysh2] " || true)
  grep -qF '"DisplayName"="\x422\x44b\x440\x434\x44b\x448 II"' <<<"$entry" || fail "no installed-programs entry: $entry"
  grep -qF 'uninstall.exe\" /S"' <<<"$entry" || fail "no silent uninstall command: $entry"
  echo "ok: listed among the installed programs as Тырдыш II, with its uninstaller"
  expect_size_listed "$entry"

  program=$user_dir/tyrdysh2.exe
  start_game
  see_at_least "installed program: toolbar" title "$(toolbar_plain)" "$toolbar_grey" 0.95
  see_at_least "installed program: banner" title "$(banner)" "$bright" 0.08
  close_with_alt_f4

  uninstall_silently
  # Empty keys of Wine's own records of menu entries may stay.
  local wine_records='^user\.reg: \[Software/Wine/(FileOpenAssociations|MenuFiles)\] ?$'
  prefix_state | grep -v '^users/[^/]*/Temp/' | grep -vE "$wine_records" >"$shots/$tag-after.txt"
  local changes
  changes=$(diff "$shots/$tag-before.txt" "$shots/$tag-after.txt" || true)
  [ -z "$changes" ] || fail "the uninstall left traces:"$'\n'"$changes"
  local left
  left=$(cd "$WINEPREFIX"/drive_c/users/*/Temp && find . -mindepth 1 ! -type d -o -type d ! -name '~nsu*.tmp' || true)
  [ -z "$left" ] || fail "left in the temporary folder: $left"
  echo "ok: the silent uninstall leaves nothing of ours, nor the folder of programs and the list it made"

  local programs=${user_dir%/Tyrdysh2}
  mkdir "$programs"
  # An empty key: reg add gives it an empty default value, taken away again.
  local list_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  "$wine_run" "$WINEPREFIX" reg add "$list_key" /f >/dev/null 2>&1
  "$wine_run" "$WINEPREFIX" reg delete "$list_key" /ve /f >/dev/null 2>&1
  wineserver -w
  empty_list_there || fail "no empty list of installed programs made"
  install_silently
  uninstall_silently
  [ -d "$programs" ] || fail "the uninstall removed the folder of programs it found"
  empty_list_there || fail "the uninstall removed the list of installed programs it found"
  echo "ok: the empty folder of programs and list of installed programs that were there stay"
  rm -rf "$WINEPREFIX"
}
uninstall_list=Software/Microsoft/Windows/CurrentVersion/Uninstall
# The user's list of installed programs is there, and holds no value.
empty_list_there() {
  local lines values
  lines=$(registry_lines user.reg | grep -F "user.reg: [$uninstall_list]" || true)
  values=$(grep -F "[$uninstall_list] " <<<"$lines" | grep -v '\] $' || true)
  grep -qxF "user.reg: [$uninstall_list]" <<<"$lines" && [ -z "$values" ]
}
install_silently() {
  "$wine_run" "$WINEPREFIX" "$setup" /S || fail "setup /S failed"
  wineserver -w
}
uninstall_silently() {
  "$wine_run" "$WINEPREFIX" "$user_dir/uninstall.exe" /S || fail "uninstall /S failed"
  wineserver -w
  WINEDEBUG=-all wine wineboot -r
  wineserver -w
}
# Every line of each file ends in CR LF.
expect_crlf() {
  local f bare
  for f; do
    bare=$(grep -cv $'\r$' "$f" || true)
    [ "$bare" = 0 ] || fail "${f##*/}: $bare lines end without CR"
  done
  echo "ok: the read-mes have Windows' line ends"
}
# The entry's EstimatedSize (a dword, in KB) is what the installed files hold,
# give or take a KB each for rounding.
expect_size_listed() {
  local listed files bytes
  listed=$(sed -n 's/.*"EstimatedSize"=dword:\([0-9a-f]*\).*/\1/p' <<<"$1")
  [ -n "$listed" ] || fail "the installed-programs entry has no size: $1"
  listed=$((16#$listed))
  read -r files bytes < <(find "$user_dir" -type f -printf '%s\n' | awk '{ n++; s += $1 } END { print n, s }')
  [ $((listed - bytes / 1024)) -le "$files" ] && [ $((bytes / 1024 - listed)) -le "$files" ] ||
    fail "listed as $listed KB, the $files files hold $((bytes / 1024)) KB"
  echo "ok: listed with its size, $listed KB"
}

"scenario_$scenario"
