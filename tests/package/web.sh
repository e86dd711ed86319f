#!/usr/bin/env bash
# Unpacks the web download into an empty folder, serves it on 127.0.0.1 and
# checks in headless Chromium that the page shows the title screen.
#   web.sh <web zip> <shot folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/common.sh"
zip=$(realpath "$1") shots=$2 tag=web
mkdir -p "$shots"
shot=$(shot_file title)
rm -f "$shot"

work=$(mktemp -d)
trap cleanup EXIT
on_exit+=("rm -rf '$work'")
mkdir "$work/site"
unzip -q "$zip" -d "$work/site"
[ -f "$work/site/index.html" ] || fail "no index.html at the top of the archive: $(ls "$work/site")"
echo "ok: unpacked: $(cd "$work/site" && echo *)"

# Port 0: the server takes a free one and names it on its first line of
# standard output, read as it comes; its log of requests goes to stderr.
mkfifo "$work/first-line"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/first-line" 2>"$work/server.txt" &
stop_at_exit $!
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
# game's place on the page (found by its toolbar), at the design's size.
# Headless Chromium shoots after a fixed number of frames, while the title
# pictures are still sliding in.
red='r>0.6&&g<0.35&&b<0.35'
box=$(convert "$shot" -fx "$toolbar_grey" -format "%@" info:)
case $box in 0x0*|"") fail "no toolbar on the page" ;; esac
read -r _ _ wx wy <<<"$(sed 's/[x+]/ /g' <<<"$box")"
echo "ok: the game at $wx,$wy on the page"
ww=451 wh=340
judge_at_least "toolbar grey" title "$(toolbar_plain)" "$toolbar_grey" 0.95
judge_at_least "banner on the message line" title "$(banner)" "$bright" 0.08
# Above the message line's 26 pixels.
judge_at_least "title pictures" title "0 $toolbar_height $ww $((wh - toolbar_height - 26))" "$red" 0.01
