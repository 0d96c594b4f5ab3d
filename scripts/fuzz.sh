#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each over its seed corpus for a
# bounded time: every seed (the reproducers of mended faults among them) runs first, then new
# inputs for SECONDS (default 5). New inputs go to a scratch corpus under build/fuzz, never into
# fuzz/corpus. docs/fuzzing.md has the longer runs.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${DOTLINK_JOBS:-$(nproc)}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(ls fuzz/corpus))
fi
failed=()
for t in "${targets[@]}"; do
  scratch=build/fuzz/corpus/$t
  mkdir -p "$scratch" build/fuzz/artifacts
  log=build/fuzz/$t.log
  if build/fuzz/fuzz/"$t" "$scratch" fuzz/corpus/"$t" -max_total_time="$seconds" \
      -artifact_prefix=build/fuzz/artifacts/"$t"- -print_final_stats=1 >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
      grep -o '[0-9]*$') runs in ${seconds} s, no fault"
  else
    echo "fuzz: $t: FAULT (log $log, input in build/fuzz/artifacts):" >&2
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log" >&2 || tail -5 "$log" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}" >&2; exit 1; }
