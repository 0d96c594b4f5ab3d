#!/usr/bin/env bash
# Picking up where the player left off, across runs of the game on one data folder: a quit
# mid-level, a restart, and Continue; endless and daily levels; a damaged save; a timed run.
# usage: continue_runs.sh DOTLINK-SIM
set -euo pipefail
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "continue_runs: $*" >&2
    exit 1
}

# play NAME DATA [SIM-ARGS...] < script: runs the script from standard input on folder DATA,
# keeping what it prints in $work/NAME.out and what it says on standard error in NAME.err.
play() {
    local name=$1 data=$2
    shift 2
    "$sim" --seed 1 --date 2026-12-25 --data-dir "$work/$data" "$@" - >"$work/$name.out" \
        2>"$work/$name.err" || fail "$name: dotlink-sim failed: $(cat "$work/$name.err")"
}

# same A B: the two runs printed the same lines.
same() {
    diff -u "$work/$1.out" "$work/$2.out" >&2 || fail "$1 and $2 differ"
}

# A stored level left mid-stroke, the game quit with the back key.
# Level 1: red 1-17, green 2-10, orange 8-11, yellow 9-20, cyan 19-25.
play before stored <<'SIM'
open 1 1
drag 1 6 7 12 17
drag 2 3 4
drag 9 14 13
press 758 744
move 758 528
print paths
print moves
print label BoardScene/Filled
key back
SIM
play after stored <<'SIM'
expect visible HomeScene true
expect label HomeScene/Continue/Hint "Easy · Level 1"
tap HomeScene/Continue
expect level 1
print paths
print moves
print label BoardScene/Filled
SIM
# The held stroke comes back as if lifted at its head.
sed -i -e 's/^stroke 4 19 24$/path 4 unfinished 19 24/' -e '/^quit$/d' "$work/before.out"
same before after

# Undo reaches through the restart, stroke by stroke, back to the empty board.
play undo stored <<'SIM'
tap HomeScene/Continue
tap BoardScene/Undo
tap BoardScene/Undo
print paths
expect moves 2
tap BoardScene/Undo
tap BoardScene/Undo
expect moves 0
expect enabled BoardScene/Undo false
SIM
grep -qx 'path 0 completed 1 6 7 12 17' "$work/undo.out" || fail "undo after a restart"

# Within one run: Home, then Continue, gives the board back; the level's own button opens it
# fresh (and Continue still has the board, as nothing was drawn on the fresh one).
play within within <<'SIM'
open 1 2
drag 7 8
print paths
tap BoardScene/Home
tap HomeScene/Continue
print paths
tap BoardScene/Home
open 1 2
print paths
expect moves 0
tap BoardScene/Home
tap HomeScene/Continue
print paths
SIM
[[ $(grep -c . "$work/within.out") -eq 3 ]] || fail "within one run: $(cat "$work/within.out")"
[[ $(sort -u "$work/within.out" | grep -c .) -eq 1 ]] || fail "within one run: $(cat "$work/within.out")"

# A solved level is no longer in progress: Continue goes on to the next unsolved level of the
# pack last played, here after solving levels of two packs.
play packs packs <<'SIM'
open 2 1
drag 7 12
tap BoardScene/Home
open 1 1
drag 1 6 7 12 17
drag 2 3 4 5 10
drag 8 13 18 23 22 21 16 11
drag 9 14 15 20
drag 19 24 25
wait 1
tap WellPlayed/Home
expect label HomeScene/Continue/Hint "Easy · Level 2"
tap HomeScene/Continue
expect level 2
SIM

# With levels of a second pack solved (marks as solves leave them), Continue follows the pack
# last played: from the level last opened there, the next one without a mark.
play packs2 packs <<'SIM'
set pref P2L1 1
set pref P2L2 2
set pref P2L3 1
open 2 2
tap BoardScene/Home
expect label HomeScene/Continue/Hint "Extreme · Level 4"
tap HomeScene/Continue
expect label LevelText "Level 4"
SIM

# An endless and a daily level come back too, with a hint drawn on them.
for kind in Endless Daily; do
    choose="tap Daily/6x6"
    [[ $kind == Endless ]] && choose=$'tap Endless/6x6\ntap Endless/Play'
    play "$kind-before" "$kind" <<SIM
tap HomeScene/$kind
$choose
wait 1
tap BoardScene/Hint
print board
print paths
print moves
key back
SIM
    grep -q '^path' "$work/$kind-before.out" || fail "$kind: the hint drew nothing"
    sed -i '/^quit$/d' "$work/$kind-before.out"
    play "$kind-after" "$kind" <<SIM
tap HomeScene/Continue
wait 1
print board
print paths
print moves
SIM
    same "$kind-before" "$kind-after"
done

# Two levels drawn on in turn within a second: the one left last is the board in progress,
# also when its steps had not been saved yet as the player went home.
play switched-daily switched-look <<'SIM'
tap HomeScene/Daily
tap Daily/6x6
wait 1
tap BoardScene/Hint
print board
print paths
SIM
play switched switched <<'SIM'
tap HomeScene/Endless
tap Endless/Play
wait 1
tap BoardScene/Hint
tap BoardScene/Home
tap HomeScene/Daily
tap Daily/6x6
tap BoardScene/Hint
tap BoardScene/Home
expect label HomeScene/Continue/Hint "Daily 6x6"
tap HomeScene/Continue
print board
print paths
SIM
grep -q '^path' "$work/switched.out" || fail "switched levels: the board came back empty"
! grep -q 'saved in progress' "$work/switched.err" ||
    fail "switched levels: $(cat "$work/switched.err")"
sed -n '/^board/,$p' "$work/switched-daily.out" >"$work/switched-first.out"
same switched-first switched

# A damaged save is dropped with one line on standard error, and the level opens fresh.
play damage-before damaged <<'SIM'
open 1 1
drag 1 6 7
key back
SIM
play damage-after damaged <<'SIM'
set pref ResumeStep0 -5
tap HomeScene/Continue
expect level 1
print paths
expect moves 0
SIM
[[ ! -s $work/damage-after.out ]] || fail "a damaged save was replayed: $(cat "$work/damage-after.out")"
[[ $(grep -c 'saved in progress' "$work/damage-after.err") -eq 1 ]] ||
    fail "a damaged save: $(cat "$work/damage-after.err")"

# A timed run is not resumed: Continue opens a pack level. The run's first level is the same
# in every run with this seed, so a first run finds a dot to draw from in the second.
play timed-board timed-look <<'SIM'
tap "HomeScene/Time Track"
tap TimeTrack/Start
wait 1
print board
SIM
dot=$(sed -n 's/^board [0-9]* \([0-9]*\)-.*/\1/p' "$work/timed-board.out")
[[ -n $dot ]] || fail "timed: no board"
play timed-before timed <<SIM
tap "HomeScene/Time Track"
tap TimeTrack/Start
wait 1
drag $dot $dot
print paths
key back
SIM
grep -q '^path' "$work/timed-before.out" || fail "timed: the stroke drew nothing"
play timed-after timed <<'SIM'
tap HomeScene/Continue
expect pref TimeTrack 0
expect level 1
print paths
SIM
[[ ! -s $work/timed-after.out ]] || fail "a timed run came back: $(cat "$work/timed-after.out")"
echo "continue_runs: every case passed"
