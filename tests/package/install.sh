#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every file lands in
# its standard place and that the desktop files pass their validators.
#   install.sh <build folder> <scratch folder>
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in games/tyrdysh2 share/applications/tyrdysh2.desktop share/metainfo/tyrdysh2.metainfo.xml \
         share/doc/tyrdysh2/LICENSE-Liberation.txt; do
  [ -f "$prefix/$f" ] || { echo "missing: $f" >&2; status=1; }
done
[ -x "$prefix/games/tyrdysh2" ] || { echo "not executable: games/tyrdysh2" >&2; status=1; }
grep -qx "Exec=$prefix/games/tyrdysh2" "$prefix/share/applications/tyrdysh2.desktop" ||
  { echo "the desktop entry does not start games/tyrdysh2" >&2; status=1; }
icons=$(find "$prefix/share/icons/hicolor" -path '*/apps/tyrdysh2.png' 2>/dev/null | wc -l)
[ "$icons" -gt 0 ] || { echo "no hicolor icon installed" >&2; status=1; }
desktop-file-validate "$prefix/share/applications/tyrdysh2.desktop" || status=1
appstreamcli validate --no-net "$prefix/share/metainfo/tyrdysh2.metainfo.xml" || status=1
exit $status
