#!/usr/bin/env bash
# Installs the Debian package on this machine as a player would, checks where its
# files land, starts the game from its desktop entry under Xvfb, then purges it
# and every package its install pulled in, leaving the machine as it was.
#   deb.sh <package file> <shot folder>
# Exits 77 (skipped) when the game is already installed: that install is not ours to replace.
set -euo pipefail
deb=$(realpath "$1") shots=$2
here=$(cd "$(dirname "$0")" && pwd)
name=$(dpkg-deb -f "$deb" Package)
source "$(dirname "$0")/../lib/common.sh"

# One such test at a time on the machine, whichever tree it comes from.
exec 9>/var/lock/tyrdysh2-package-test.lock
flock 9

installed() { dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' 2>/dev/null | awk '$1 == "installed" { print $2 }' | sort; }
if grep -qxE "$name(:.*)?" < <(installed); then
  echo "SKIP: $name is installed on this machine"
  exit 77
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120)
before=$(installed)
# Paths of the package that the machine does not have yet: all of them must go with it.
mapfile -t new_paths < <(dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's|/$||' |
  while read -r p; do [ -e "$p" ] || echo "$p"; done)

purge() {
  local added
  mapfile -t added < <(comm -13 <(echo "$before") <(installed))
  [ ${#added[@]} -eq 0 ] || "${apt[@]}" remove --purge "${added[@]}" >/dev/null
}
trap purge EXIT

mkdir -p "$shots"
"${apt[@]}" install "$deb" >"$shots/apt-install.txt" 2>&1 || { cat "$shots/apt-install.txt"; fail "apt-get install $deb"; }
echo "ok: installed with apt-get"

depends=$(dpkg-query -W -f='${Depends}' "$name")
for lib in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "ok: Depends: $depends"

# Every file in a standard place of a game; the ones a player looks for are there.
files=$(dpkg -L "$name" | while read -r p; do [ -d "$p" ] || echo "$p"; done)
stray=$(grep -vE '^/usr/(games/|share/(applications|metainfo|icons/hicolor/[0-9]+x[0-9]+/apps|man/man6|doc/'"$name"')/)' <<<"$files" || true)
[ -z "$stray" ] || fail "files outside the standard places:"$'\n'"$stray"
for f in /usr/games/tyrdysh2 /usr/share/applications/tyrdysh2.desktop /usr/share/metainfo/tyrdysh2.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/tyrdysh2.png /usr/share/icons/hicolor/256x256/apps/tyrdysh2.png \
         /usr/share/man/man6/tyrdysh2.6.gz /usr/share/doc/$name/copyright /usr/share/doc/$name/changelog.gz \
         /usr/share/doc/$name/LICENSE-Liberation.txt; do
  grep -qx "$f" <<<"$files" || fail "dpkg -L lacks $f"
done
echo "ok: $(wc -l <<<"$files") files, all in the standard places"

entry=/usr/share/applications/tyrdysh2.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
echo "ok: desktop-file-validate"

# The Exec line without its field codes; the game takes no arguments.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUick]//g')
read -r -a command <<<"$exec_line"
[ ${#command[@]} -eq 1 ] || fail "Exec with arguments: $exec_line"
"$here/../e2e/e2e.sh" "${command[0]}" started "$shots" || fail "the game started from Exec=$exec_line"
echo "ok: Exec=$exec_line shows the title screen"

trap - EXIT
purge
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "$name still known to dpkg: $status"
left=$(for p in "${new_paths[@]}"; do [ -e "$p" ] && echo "$p"; done || true)
[ -z "$left" ] || fail "left behind by the purge:"$'\n'"$left"
[ "$(installed)" = "$before" ] || fail "installed packages differ from before"
echo "ok: purged; none of its ${#new_paths[@]} new paths left, the installed packages as before"
