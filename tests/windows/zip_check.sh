#!/usr/bin/env bash
# The portable zip as it is shipped: one folder named after the version holding
# the program, stripped, its two read-mes naming the version, and the licences
# of every library linked into it, of the runtimes and of the fonts. The
# read-mes have Windows' line ends (older Notepad shows Unix ones as one line).
#   zip_check.sh <zip> <version>
set -euo pipefail
zip=$1 version=$2
source "$(dirname "$0")/../lib/common.sh"
[ -f "$zip" ] || fail "no zip: $zip (tools/build-windows makes it)"
folder=tyrdysh2-$version-windows-x64
files=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
expected=$(printf "$folder/%s\n" README-en.txt README-ru.txt tyrdysh2.exe \
  licences/{Dear-ImGui,FreeType,GCC-runtime,Liberation-fonts,SDL2,SDL2_mixer,SDL2_ttf,mingw-w64-runtime}.txt |
  LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the zip holds other files:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"
echo "ok: $(wc -l <<<"$files") files: the program, two read-mes, the licences"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
for readme in README-en.txt README-ru.txt; do
  grep -qF "Тырдыш II $version " "$work/$folder/$readme" || fail "$readme does not name version $version"
done
echo "ok: the read-mes name version $version"
for readme in README-en.txt README-ru.txt; do
  bare=$(grep -cv $'\r$' "$work/$folder/$readme" || true)
  [ "$bare" = 0 ] || fail "$readme: $bare lines end without CR"
done
echo "ok: the read-mes end their lines in CR LF"
! grep -q '\.debug' < <(x86_64-w64-mingw32-objdump -h "$work/$folder/tyrdysh2.exe") || fail "tyrdysh2.exe is not stripped"
echo "ok: the program is stripped"
for licence in "$work/$folder"/licences/*.txt; do
  [ -s "$licence" ] || fail "empty licence: ${licence##*/}"
done
echo "ok: no licence is empty"
