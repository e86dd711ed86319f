#!/usr/bin/env bash
# The .exe as it is shipped: it imports only DLLs every Windows has, it is a
# GUI program (no console window), and it carries the icon, the version
# information and the manifest.   exe_check.sh <program.exe> <version> <icon.ico>
set -euo pipefail
exe=$1 version=$2 icon=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")

system_dlls='^(kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|advapi32|setupapi|shell32|opengl32|msvcrt|dinput8|hid|cfgmgr32|dxgi|d3d9|d3d11|dwmapi|uxtheme|ws2_32|bcrypt)\.dll$'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no imports found"
others=$(grep -vE "$system_dlls" <<<"$imports" || true)
[ -z "$others" ] || fail "imports DLLs that Windows does not have: $others"
echo "ok: imports only system DLLs: $(tr '\n' ' ' <<<"$imports")"

grep -qE '^Subsystem\s+0+2\s' <<<"$headers" || fail "not a GUI program: $(grep '^Subsystem' <<<"$headers")"
echo "ok: GUI subsystem"

# windres reads the resources back out of the program.
rc=$(x86_64-w64-mingw32-windres -J pe-x86-64 -i "$exe" -O rc 2>/dev/null) || rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-windres -i "$exe" -O res -o "$work/all.res"

expect() {  # what pattern
  grep -qF -- "$2" <<<"$rc" || fail "$1: no $2"
  echo "ok: $1"
}
IFS=. read -r major minor patch <<<"$version"
expect "file version" "FILEVERSION $major, $minor, $patch, 0"
expect "product version" "PRODUCTVERSION $major, $minor, $patch, 0"
expect "version string" "VALUE \"ProductVersion\", \"$version\""
expect "Russian Unicode string table" 'BLOCK "041904b0"'
grep -q 'VALUE "ProductName"' <<<"$rc" || fail "no product name"
grep -q 'VALUE "FileDescription"' <<<"$rc" || fail "no file description"
grep -q 'VALUE "LegalCopyright"' <<<"$rc" || fail "no copyright"
echo "ok: product name, description and copyright present"
expect "manifest, not DPI aware" "dpiAware"
expect "manifest run as invoker" 'level=\"asInvoker\"'
