#!/usr/bin/env bash
# Unpacks the web download into an empty folder, serves it on 127.0.0.1 and
# checks in headless Chromium that the page shows the title screen.
#   web.sh <web zip> <shot folder>
set -euo pipefail
zip=$(realpath "$1") shots=$2
mkdir -p "$shots"
shot=$shots/web-title.png
rm -f "$shot"
fail() { echo "FAIL [web]: $*" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() { [ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/site"
unzip -q "$zip" -d "$work/site"
[ -f "$work/site/index.html" ] || fail "no index.html at the top of the archive: $(ls "$work/site")"
echo "ok: unpacked: $(cd "$work/site" && echo *)"

# Port 0: the server takes a free one and names it on its first line of
# standard output, read as it comes; its log of requests goes to stderr.
mkfifo "$work/first-line"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/first-line" 2>"$work/server.txt" &
server=$!
first=
read -r -t 30 first <"$work/first-line" || true  # the time-out only catches a hang
port=$(sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' <<<"$first")
[ -n "$port" ] || fail "the server did not start: $first $(cat "$work/server.txt")"

sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)  # Chromium's sandbox refuses root
chromium --headless=new "${sandbox[@]}" --use-angle=swiftshader --enable-unsafe-swiftshader \
  --user-data-dir="$work/profile" --window-size=1024,768 --virtual-time-budget=5000 \
  --screenshot="$shot" "http://127.0.0.1:$port/" >"$work/chromium.txt" 2>&1 ||
  fail "chromium: $(tail -5 "$work/chromium.txt")"
[ -f "$shot" ] || fail "no screenshot: $(tail -5 "$work/chromium.txt")"
grep -q '"GET /tyrdysh2.wasm HTTP/[0-9.]*" 200' "$work/server.txt" || fail "the page did not load the program"
echo "ok: the page loaded the program"

# The title screen, judged as the desktop end-to-end test judges it, at the
# game's place on the page (found by its toolbar). Headless Chromium shoots after
# a fixed number of frames, while the title pictures are still sliding in.
fraction() {  # x y w h fx-test, in the game's pixels
  convert "$shot" -crop "$3x$4+$((gx + $1))+$((gy + $2))" +repage -fx "$5" -format "%[fx:mean]" info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
expect_at_least() {  # what value limit
  at_least "$2" "$3" || fail "$1: $2, expected at least $3"
  echo "ok: $1 = $2 (>= $3)"
}
toolbar_grey='abs(r-200/255)<0.03&&abs(g-200/255)<0.03&&abs(b-200/255)<0.03'
bright='max(r,max(g,b))>0.7'
red='r>0.6&&g<0.35&&b<0.35'
box=$(convert "$shot" -fx "$toolbar_grey" -format "%@" info:)
case $box in 0x0*|"") fail "no toolbar on the page" ;; esac
read -r _ _ gx gy <<<"$(sed 's/[x+]/ /g' <<<"$box")"
echo "ok: the game at $gx,$gy on the page"
w=451 h=340 area_top=26
expect_at_least "toolbar grey" "$(fraction 100 4 340 18 "$toolbar_grey")" 0.95
expect_at_least "banner on the message line" "$(fraction 0 $((h - 22)) 360 16 "$bright")" 0.08
expect_at_least "title pictures" "$(fraction 0 "$area_top" "$w" $((h - area_top - 26)) "$red")" 0.01
