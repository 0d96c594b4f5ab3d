#!/usr/bin/env bash
# Made levels ask for a full board, as a player meets them: the largest endless board solved by
# drags; every colour joined with cells empty shows "Fill the board" and no result, and the
# full board then solves; the daily 10 x 10 is one level per date. The pairs are only known
# once the game shows them, so each script is written from what a run before it printed (see
# generated_levels.sh).
# usage: full_board.sh DOTLINK-SIM LEVELSOLVE JOIN-WITH-GAPS
set -euo pipefail
sim=$1
solve=$2
join_with_gaps=$3
work=${DOTLINK_KEEP:-$(mktemp -d)}
[[ -n ${DOTLINK_KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

fail() {
    echo "full_board: $*" >&2
    exit 1
}

# board SCRIPT SIM-ARGS...: the "board N a-b …" line of the board SCRIPT ends on.
board() {
    local script=$1 line
    shift
    line=$({ cat "$script"; echo "print board"; } | "$sim" --seed 1 "$@" - | tail -n 1) ||
        fail "$script: the look-ahead run failed"
    [[ $line == board* ]] || fail "$script: no board on screen (got '$line')"
    echo "$line"
}

# The largest endless board, solved by the drags of its one covering solution.
script="$work/endless_12x12.sim"
cat >"$script" <<SIM
tap HomeScene/Endless
tap Endless/12x12
tap Endless/Easy
tap Endless/Play
expect label LevelText "Easy 12x12  #1"
SIM
line=$(board "$script")
read -r _ size _ <<<"$line"
((size == 12)) || fail "endless 12x12 shows a board of $size"
pairs=$(($(wc -w <<<"$line") - 2))
echo "$line" | "$solve" >>"$script"
cat >>"$script" <<SIM
expect visible BoardScene/Nudge false
wait 0.6
expect visible WellPlayed true
expect label "Well played" "Excellent !"
expect moves $pairs
expect label Best "Best: $pairs"
expect visible "Board filled" true
expect pref ESolved121 1
SIM
"$sim" --seed 1 "$script" >/dev/null || fail "$script failed"

# Every colour joined and cells left empty: the board asks for them, shows no result and stays
# in play; an undo takes the request away with the stroke; the full board then solves it. Made
# levels seldom leave a way to join their pairs with a cell empty, so the days are looked
# through for a daily level that has one (join_with_gaps finds it).
played=""
for day in $(seq 1 120); do
    date=$(date -u -d "2026-02-01 +$((day - 1)) days" +%F)
    for size in 5 6 7; do
        script="$work/nudge.sim"
        printf 'tap HomeScene/Daily\ntap Daily/%sx%s\n' "$size" "$size" >"$script"
        line=$(board "$script" --date "$date")
        solution=$(echo "$line" | "$solve")
        gaps=$({ echo "$line"; echo "$solution"; } | "$join_with_gaps" 2>/dev/null) || continue
        cat >>"$script" <<SIM
$gaps
expect visible BoardScene/Nudge true
expect label BoardScene/Nudge "Fill the board"
wait 1
expect visible WellPlayed false
expect visible BoardScene/Nudge true
key ctrl+z
expect visible BoardScene/Nudge false
$solution
expect visible BoardScene/Nudge false
wait 0.6
expect visible WellPlayed true
expect label "Well played" "Well Played !"
expect visible "Board filled" true
SIM
        "$sim" --seed 1 --date "$date" "$script" >/dev/null || fail "$script ($date) failed"
        played="daily ${size}x${size} of $date"
        break 2
    done
done
[[ -n $played ]] || fail "no daily level of 120 days has a join with a cell empty"

# The daily 10 x 10 is the same level for one date on two runs, whatever the seed, and another
# level on another date.
daily10() {
    printf 'tap HomeScene/Daily\ntap Daily/10x10\nprint board\n' |
        "$sim" --seed "$2" --date "$1" - | tail -n 1
}
first=$(daily10 2026-05-01 1)
[[ $first == "board 10 "* ]] || fail "daily 10x10: got '$first'"
[[ $(daily10 2026-05-01 9) == "$first" ]] || fail "daily 10x10: one date, two levels"
[[ $(daily10 2026-05-02 1) != "$first" ]] || fail "daily 10x10: two dates, one level"
echo "full board: all runs passed (nudge on $played)"
