#!/usr/bin/env bash
# End-to-end play of generated levels. Their pairs are only known once the game shows them, so
# each script is written as it goes: a run of the script so far prints the board on screen,
# levelsolve turns it into the drags that solve it, and the next run plays on from there.
# The finished scripts are kept in the work folder (DOTLINK_KEEP=DIR keeps them in DIR).
# usage: generated_levels.sh DOTLINK-SIM LEVELSOLVE
set -euo pipefail
sim=$1
solve=$2
work=${DOTLINK_KEEP:-$(mktemp -d)}
[[ -n ${DOTLINK_KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

fail() {
    echo "generated_levels: $*" >&2
    exit 1
}

# run SCRIPT DATA SIM-ARGS...: runs SCRIPT on the data folder DATA ("" for none).
run() {
    local script=$1 data=$2
    shift 2
    if [[ -n $data ]]; then
        "$sim" --seed 1 --data-dir "$data" "$@" "$script"
    else
        "$sim" --seed 1 "$@" "$script"
    fi
}

# solve SCRIPT DATA SIM-ARGS...: appends the drags that solve the board SCRIPT ends on. The
# look-ahead run works on a copy of DATA, which stays as it was.
solve() {
    local script=$1 data=$2
    shift 2
    local probe="$work/probe.sim" copy=""
    { cat "$script"; echo "print board"; } >"$probe"
    if [[ -n $data ]]; then
        copy="$work/probe-data"
        rm -rf "$copy" && cp -r "$data" "$copy"
    fi
    local board
    board=$(run "$probe" "$copy" "$@" | tail -n 1) || fail "$script: the look-ahead run failed"
    [[ $board == board* ]] || fail "$script: no board on screen (got '$board')"
    echo "$board" | "$solve" >>"$script"
}

# Endless play of each size (every band among them) solves three levels in a row in the best
# count and moves on with the dialog's next button; the counts of that choice go up each time.
for choice in "5 Hard 3" "6 Easy 1" "7 Medium 2" "8 Hard 3"; do
    read -r size band bandNo <<<"$choice"
    script="$work/endless_${size}x${size}.sim"
    cat >"$script" <<SIM
tap HomeScene/Endless
tap Endless/${size}x${size}
tap Endless/$band
tap Endless/Play
expect enabled PrevButtonBoard false
expect visible PrevButtonBoard false
expect label LevelText "$band ${size}x${size}  #1"
SIM
    for round in 1 2 3; do
        solve "$script" ""
        cat >>"$script" <<SIM
wait 0.6
expect visible WellPlayed true
expect label "Well played" "Excellent !"
expect visible NextLevelWellPlayed true
expect visible WellPlayed/Dot/Star3/Lit true
expect visible "Pack complete" false
expect pref ESolved$size$bandNo $round
expect pref EBest$size$bandNo $round
tap NextLevelWellPlayed
wait 1.5
expect visible WellPlayed false
expect label LevelText "$band ${size}x${size}  #$((round + 1))"
expect enabled PrevButtonBoard false
expect visible PrevButtonBoard false
expect enabled NextButtonBoard true
SIM
    done
    # A pack level afterwards is a pack level again: its arrows, its caption, no endless count.
    cat >>"$script" <<SIM
open 1 2
expect visible PrevButtonBoard true
expect enabled PrevButtonBoard true
expect label LevelText "Level 2"
expect pref PackNo 1
SIM
    run "$script" "" >/dev/null || fail "$script failed"
done

# A restart with the same data folder continues with the saved seed: the level left unsolved
# comes back; once solved, the next run starts on the level after it.
data="$work/restart-data"
rm -rf "$data" && mkdir -p "$data"
printf 'tap HomeScene/Endless\ntap Endless/7x7\ntap Endless/Hard\ntap Endless/Play\nprint board\n' \
    >"$work/restart1.sim"
first=$(run "$work/restart1.sim" "$data" | tail -n 1)
again=$(run "$work/restart1.sim" "$data" | tail -n 1)
[[ $first == "$again" ]] || fail "restart: '$first' then '$again'"
printf 'tap HomeScene/Endless\ntap Endless/Play\n' >"$work/restart2.sim"
solve "$work/restart2.sim" "$data"
printf 'wait 0.6\nexpect pref ESolved73 1\nkey back\n' >>"$work/restart2.sim"
run "$work/restart2.sim" "$data" >/dev/null || fail "restart: solving the saved level failed"
after=$(run "$work/restart1.sim" "$data" | tail -n 1)
[[ $after != "$first" ]] || fail "restart: the solved level came back"

# The daily levels depend on the date alone: the same date twice gives the same five levels
# (whatever the seed), another date other ones.
daily() {
    local date=$1 seed=$2 size
    for size in 5 6 7 8 10; do
        printf 'tap HomeScene/Daily\ntap Daily/%sx%s\nprint board\n' "$size" "$size" |
            "$sim" --seed "$seed" --date "$date" - | tail -n 1
    done
}
[[ $(daily 2026-03-14 1) == "$(daily 2026-03-14 7)" ]] || fail "daily: one date, two levels"
[[ $(daily 2026-03-14 1) != "$(daily 2026-03-15 1)" ]] || fail "daily: two dates, one level"

# The streak counts days in a row with a daily solved, and starts again after a gap.
data="$work/streak-data"
rm -rf "$data" && mkdir -p "$data"
play_daily() {
    local date=$1 size=$2 streak=$3 script="$work/daily-$1.sim"
    printf 'tap HomeScene/Daily\nexpect label Daily/Streak "Streak: %s"\ntap Daily/%sx%s\n' \
        "$streak" "$size" "$size" >"$script"
    solve "$script" "$data" --date "$date"
    printf 'wait 0.6\nexpect label "Well played" "Excellent !"\n' >>"$script"
    # The day's largest size has no next level: the dialog says so.
    if ((size == 10)); then
        printf 'expect visible NextLevelWellPlayed false\nexpect label "Pack complete" "%s"\n' \
            "See you tomorrow!" >>"$script"
        printf 'expect visible "Pack complete" true\n' >>"$script"
    else
        printf 'expect visible "Pack complete" false\n' >>"$script"
    fi
    printf 'tap WellPlayed/Home\n' >>"$script"
    printf 'tap HomeScene/Daily\nexpect label Daily/%sx%s/Mark "Excellent !"\n' \
        "$size" "$size" >>"$script"
    run "$script" "$data" --date "$date" >/dev/null || fail "daily $date failed"
}
streak() {
    printf 'tap HomeScene/Daily\nprint label Daily/Streak\n' |
        "$sim" --data-dir "$data" --date "$1" - | tail -n 1
}
play_daily 2026-02-27 5 0
play_daily 2026-02-28 6 1
play_daily 2026-03-01 5 2
[[ $(streak 2026-03-01) == 'label Daily/Streak "Streak: 3"' ]] || fail "streak: $(streak 2026-03-01)"
# A day not yet played keeps yesterday's streak; a day missed ends it.
[[ $(streak 2026-03-02) == 'label Daily/Streak "Streak: 3"' ]] || fail "streak: $(streak 2026-03-02)"
[[ $(streak 2026-03-03) == 'label Daily/Streak "Streak: 0"' ]] || fail "streak: $(streak 2026-03-03)"
play_daily 2026-03-03 10 0
[[ $(streak 2026-03-03) == 'label Daily/Streak "Streak: 1"' ]] || fail "streak: $(streak 2026-03-03)"
# The statistics screen counts those solves: four levels on four days, the best streak of three
# kept after the gap.
figures=$({
    echo 'tap HomeScene/Stats'
    printf 'print label Stats/Daily/%s\n' Levels Days Streak BestStreak
} | "$sim" --data-dir "$data" --date 2026-03-03 - | tr '\n' ' ')
expected='label Stats/Daily/Levels "4" label Stats/Daily/Days "4" label Stats/Daily/Streak "1" '
expected+='label Stats/Daily/BestStreak "3" '
[[ $figures == "$expected" ]] || fail "statistics: $figures"
echo "generated levels: all runs passed"
