#!/usr/bin/env bash
# A daily streak across the day Pacific/Apia skipped (its calendar went from 29 to 31 December
# 2011): a player who solved a daily level on the 29th and on the 31st played every day there
# was. Each day's script is written as daily_share.sh writes its own, from the board on screen
# and the drags levelsolve makes of it. Status 77 (skipped) without the zone's data.
# usage: daily_streak_skipped_day.sh DOTLINK-SIM LEVELSOLVE
set -euo pipefail
sim=$1
solve=$2
[[ -e /usr/share/zoneinfo/Pacific/Apia ]] || {
    echo "daily_streak_skipped_day: no time zone data for Pacific/Apia (tzdata)" >&2
    exit 77
}
export TZ=Pacific/Apia
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

fail() {
    echo "daily_streak_skipped_day: $*" >&2
    exit 1
}

# The skipped day itself is no day the game can be started on.
status=0
"$sim" --date 2011-12-30 - </dev/null 2>"$work/skipped.err" || status=$?
[[ $status -eq 2 ]] || fail "--date 2011-12-30 gave status $status, not 2"
grep -q "skipped" "$work/skipped.err" || fail "--date 2011-12-30: $(cat "$work/skipped.err")"

source "$(dirname "$0")/solve_ahead.sh"

# play DATE STREAK-BEFORE STREAK-AFTER: solves that date's 5x5 daily level, with the streak the
# daily screen shows before and after it.
play() {
    local date=$1 before=$2 after=$3 script="$work/$1.sim"
    printf 'tap HomeScene/Daily\nexpect label Daily/Date "%s"\nexpect label Daily/Streak "Streak: %s"\ntap Daily/5x5\n' \
        "$(LC_ALL=C date -d "$date" '+%-d %B %Y')" "$before" >"$script"
    solve "$script" --date "$date"
    printf 'wait 0.6\nexpect visible WellPlayed true\ntap WellPlayed/Home\nwait 1\ntap HomeScene/Daily\nexpect label Daily/Streak "Streak: %s"\n' \
        "$after" >>"$script"
    run "$script" --date "$date" >/dev/null || fail "$date failed"
}

play 2011-12-28 0 1
play 2011-12-29 1 2
play 2011-12-31 2 3

# The statistics screen counts the same run, and the best streak is raised to it.
printf 'tap HomeScene/Stats\nexpect label Stats/Daily/Streak "3"\nexpect label Stats/Daily/BestStreak "3"\n' \
    >"$work/stats.sim"
run "$work/stats.sim" --date 2011-12-31 >/dev/null || fail "the statistics screen's streak"
echo "daily streak across the skipped day: all runs passed"
