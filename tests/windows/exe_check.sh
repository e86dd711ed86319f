#!/usr/bin/env bash
# The .exe as it is shipped: it imports only DLLs every Windows has, it is a
# GUI program (no console window), and it carries the icon, the version
# information and the manifest.   exe_check.sh <program.exe> <version> <icon.ico>
set -euo pipefail
exe=$1 version=$2 icon=$3
source "$(dirname "$0")/../lib/common.sh"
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
rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)

# The version information: numbers and texts, Cyrillic in windres' \x escapes.
escaped() { perl -CSA -le 'print join "", map { ord() < 128 ? $_ : sprintf "\\x%04x", ord } split //, $ARGV[0]' "$1"; }
expect() {  # what text
  grep -qF -- "$2" <<<"$rc" || fail "$1: no $2"
  echo "ok: $1"
}
IFS=. read -r major minor patch <<<"$version"
expect "file version" "FILEVERSION $major, $minor, $patch, 0"
expect "product version" "PRODUCTVERSION $major, $minor, $patch, 0"
expect "version text" "VALUE \"ProductVersion\", \"$version\""
expect "file version text" "VALUE \"FileVersion\", \"$version\""
expect "Russian Unicode string table" 'BLOCK "041904B0"'
expect "product name" "VALUE \"ProductName\", L\"$(escaped 'Тырдыш II')\""
expect "file description" "VALUE \"FileDescription\", L\"$(escaped 'Тырдыш II')"
grep -qE 'VALUE "LegalCopyright", L?"[^"]+' <<<"$rc" || fail "no copyright"
echo "ok: copyright"
expect "a GUI application" "FILETYPE 0x1"

# The manifest: run as the user, aware of each monitor's DPI (the program
# scales its picture itself, sharp).
expect "manifest" "1 24 /* RT_MANIFEST */"
manifest=$(x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$exe" /dev/stdout | tr -d '\0')
grep -qF 'level="asInvoker"' <<<"$manifest" || fail "manifest without asInvoker"
grep -qF '>true/pm</dpiAware>' <<<"$manifest" || fail "manifest not DPI aware per monitor"
grep -qF '>PerMonitorV2</dpiAwareness>' <<<"$manifest" || fail "manifest not DPI aware per monitor (v2)"
echo "ok: manifest runs as invoker, DPI aware per monitor (v2)"

# The icon: one image per size of the committed .ico, byte for byte.
perl -e '
  sub slurp { local $/; open my $f, "<:raw", $_[0] or die "$_[0]: $!"; <$f> }
  my ($ico, $exe) = (slurp($ARGV[0]), slurp($ARGV[1]));
  my $count = unpack "v", substr($ico, 4, 2);
  for my $i (0 .. $count - 1) {
    my ($w, $bytes, $at) = unpack "C x7 V V", substr($ico, 6 + 16 * $i, 16);
    my $size = $w || 256;
    index($exe, substr($ico, $at, $bytes)) >= 0 or die "FAIL: icon image ${size}px not in the program\n";
    print "ok: icon image ${size}px\n";
  }' "$icon" "$exe"
grep -qF '/* Has 4 elements.  */' <<<"$rc" || fail "icon group without its four images"
echo "ok: icon group of four"
