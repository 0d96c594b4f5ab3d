#!/usr/bin/env bash
# The same seed plays the same game: two runs write the same frame trace, which is what lets a
# trace taken before a change be compared with one taken after it.
set -euo pipefail
play=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$play" --frames 4000 --seed 11 --trace "$dir/first" >/dev/null
"$play" --frames 4000 --seed 11 --trace "$dir/second" >/dev/null
[ -s "$dir/first" ] || { echo "trace_repeats: no trace written" >&2; exit 1; }
cmp "$dir/first" "$dir/second"
