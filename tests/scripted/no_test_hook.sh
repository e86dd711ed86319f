#!/usr/bin/env bash
# The shipped program holds none of the scripted program's own code: of the
# symbols that the script player's objects and libraries define, the scripted
# program holds every one and the shipped program none, but for the probe's
# calls (shell/program/probe.h), which the shipped program defines empty.
#   no_test_hook.sh <nm> <shipped program> <scripted program> <objects and libraries...>
# Only a program's own strong definitions count: a weak one (ELF) or one with
# a section of its own (COFF's ".text$<name>") is an inline or template copy
# that both programs may hold.
set -euo pipefail
nm=$1 shipped=$2 scripted=$3
shift 3
own_definitions() {
  "$nm" --defined-only -P "$@" 2>/dev/null | awk '
    $1 ~ /^\..*\$/ { sub(/^[^$]*\$/, "", $1); copy[$1] = 1; next }
    $2 ~ /^[TDBR]$/ { own[$1] = 1 }
    END { for (name in own) if (!(name in copy)) print name }' | sort -u
}
probe='^_ZN7tyrdysh5probe'
player=$(own_definitions "$@" | grep -v "$probe" || true)
[ -n "$player" ] || { echo "no symbols read from the script player's objects" >&2; exit 1; }
shipped_symbols=$(own_definitions "$shipped")
grep -q "$probe" <<<"$shipped_symbols" ||
  { echo "$shipped: no probe among its symbols (stripped?): nothing to compare" >&2; exit 1; }
missing=$(comm -23 <(echo "$player") <(own_definitions "$scripted"))
[ -z "$missing" ] || { echo "$scripted lacks the player's symbols:"$'\n'"$missing" >&2; exit 1; }
leaked=$(comm -12 <(echo "$player") <(echo "$shipped_symbols"))
[ -z "$leaked" ] || { echo "$shipped holds the script player's symbols:"$'\n'"$leaked" >&2; exit 1; }
echo "ok: none of the script player's $(wc -l <<<"$player") symbols in $shipped"
