#!/usr/bin/env bash
# Checks that SHA256SUMS of a downloads folder verifies and covers every file in it.
#   sums.sh <downloads folder>
set -euo pipefail
cd "$1"
sha256sum --check --strict --quiet SHA256SUMS || { echo "FAIL: SHA256SUMS does not verify" >&2; exit 1; }
unlisted=$(comm -23 <(ls | grep -vx SHA256SUMS | sort) <(sed 's/^[0-9a-f]*  \*\?//' SHA256SUMS | sort))
[ -z "$unlisted" ] || { echo "FAIL: not in SHA256SUMS:"$'\n'"$unlisted" >&2; exit 1; }
echo "ok: SHA256SUMS verifies, $(wc -l <SHA256SUMS) files"
