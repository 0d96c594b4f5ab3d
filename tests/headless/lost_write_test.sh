#!/usr/bin/env bash
# The headless tool on a data folder where no write can finish (as on a full disk): the script
# still runs, and one line, naming the folder, says that the last changes are lost.
# lost_write_test.sh PROGRAM
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'tap Sound\nexpect pref Sound 1\n' >"$scratch/script.sim"
# No file of the tool may grow (every write fails with EFBIG, even for root); its output goes
# through a pipe, which is no file.
said=$({
  (
    trap '' XFSZ
    ulimit -f 0
    exec "$program" --data-dir "$scratch/data" "$scratch/script.sim"
  ) 2>&1 || echo "exit status $?"
} | cat)
lost=$(grep -c "the last changes are lost, they could not be saved in $scratch/data: " <<<"$said" || true)
if [ "$lost" != 1 ] || grep -q "exit status" <<<"$said" || [ -e "$scratch/data/preferences.txt" ]; then
  echo "FAIL: expected the script to pass and one line on the lost changes; it said:"
  echo "$said"
  exit 1
fi
echo "ok: $(grep "lost" <<<"$said")"
