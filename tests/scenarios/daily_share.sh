#!/usr/bin/env bash
# The daily result's share, played as generated_levels.sh plays generated levels: each script
# is written as it goes, from the board on screen and the drags levelsolve makes of it.
# DOTLINK_KEEP=DIR keeps the finished scripts in DIR.
# usage: daily_share.sh DOTLINK-SIM LEVELSOLVE
set -euo pipefail
sim=$1
solve=$2
work=${DOTLINK_KEEP:-$(mktemp -d)}
[[ -n ${DOTLINK_KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
data="$work/data"
rm -rf "$data" && mkdir -p "$data"

fail() {
    echo "daily_share: $*" >&2
    exit 1
}

source "$(dirname "$0")/solve_ahead.sh"

# The day before: solved, and the dialog offers the share (not pressed), so the streak is 2 on
# the day after.
script="$work/day1.sim"
printf 'tap HomeScene/Daily\ntap Daily/5x5\n' >"$script"
solve "$script" --date 2026-12-24
printf 'wait 0.6\nexpect visible WellPlayed/Share true\n' >>"$script"
run "$script" --date 2026-12-24 >/dev/null || fail "day 1 failed"

# The day: 6x6 in the best count. The press clicks at once, leaves the dialog up and shares the
# text alone (no picture) after the click's time; the next size's solve shares its own result.
script="$work/day2.sim"
printf 'tap HomeScene/Daily\ntap Daily/6x6\n' >"$script"
solve "$script" --date 2026-12-25
cat >>"$script" <<'SIM'
wait 0.6
expect visible WellPlayed/Share true
print sounds
tap WellPlayed/Share
expect sounds ShortClick
expect visible WellPlayed true
wait 0.55
print host
wait 0.1
print host
tap NextLevelWellPlayed
wait 1.5
expect visible WellPlayed false
expect label LevelText "Daily 7x7"
key h
SIM
solve "$script" --date 2026-12-25
printf 'wait 0.6\nexpect visible WellPlayed/Share true\ntap WellPlayed/Share\nwait 0.6\nprint host\n' \
    >>"$script"
got=$(run "$script" --date 2026-12-25 | grep -v '^sounds') || fail "day 2 failed"
want='share "dotlink daily 2026-12-25 · 6×6\n🟩🟩🟩🟩🟩🟩 6/6 moves · streak 2"
share "dotlink daily 2026-12-25 · 7×7\n🟩🟩🟩🟩🟩🟩🟩🟨💡 8/7 moves · hint · streak 2"'
[[ $got == "$want" ]] || fail "day 2 shared:
$got
expected:
$want"

# Endless play has no day to share: no share button after its solve.
script="$work/endless.sim"
printf 'tap HomeScene/Endless\ntap Endless/Play\n' >"$script"
solve "$script"
printf 'wait 0.6\nexpect visible WellPlayed true\nexpect visible WellPlayed/Share false\n' \
    >>"$script"
run "$script" >/dev/null || fail "endless failed"
echo "daily share: all runs passed"
