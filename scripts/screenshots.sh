#!/usr/bin/env bash
# Pictures of every screen, drawn by dotlink-sim through the game's renderer: home, both
# level-select screens, a board of each size mid-play, a fresh board and one hint, the result
# dialog, the rating prompt, the timed-mode page, a timed run and the pause dialog, the endless
# page and board, the daily page and a daily result, the daily 10 x 10 and an endless 12 x 12 at
# the desktop's screen and a phone's, then home and a board on a tall phone.
# Written to build/screenshots (never committed), or to the folder given.
# scripts/screenshots.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots}")
build=${DOTLINK_SCREENSHOTS_BUILD:-build/screenshots-build}
mkdir -p "$out"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTLINK_BENCHMARKS=OFF \
  -DDOTLINK_TESTS=OFF >/dev/null
cmake --build "$build" --target dotlink-sim levelsolve
# The paths are solutions of the first level of each pack, stopped short to show play under way.
"$build/apps/dotlink-sim/dotlink-sim" --seed 7 - <<SCRIPT
frames 60
screenshot $out/home.png
tap Easy
wait 1.5
screenshot $out/level-select-60.png
tap Level60/Home
wait 1.5
tap "5 * 5 connect"
wait 1.5
screenshot $out/level-select-90.png

open 3 1
drag 21 22 23
drag 3 4 5 10 15 20 25
drag 2 1 6 7 8 9 14
drag 11 12
frames 10
screenshot $out/board-5x5.png
open 4 1
drag 11 17 18 24 23 29
drag 21 22 28 34 35 36 30
drag 3 2 1 7
drag 9 8 14 15 16 10
frames 10
screenshot $out/board-6x6.png
open 5 1
drag 34 35 42 49 48 47
drag 1 2 3 4 5 6
drag 24 31 30 29 36 43 44 37
drag 22 23 16 15 8 9 10 17
drag 7 14 13 12 11
frames 10
screenshot $out/board-7x7.png
open 6 1
drag 2 1 9 17 18 19 20 28 27 35 43
drag 30 31 39 47 46 45 44 36
drag 62 63 64
drag 12 13 21 22 14 15 23 24 32 40 48 56 55 54
drag 7 8 16
drag 6 5 4 3 11 10
frames 10
screenshot $out/board-8x8.png
# A fresh board (undo and restart dimmed), then one hint drawn.
open 2 1
screenshot $out/board-fresh.png
tap BoardScene/Hint
frames 10
screenshot $out/board-hint.png

open 1 1
drag 1 6 7 12 17
drag 2 3 4 5 10
drag 8 13 18 23 22 21 16 11
drag 9 14 15 20
drag 19 24 25
wait 1.5
expect visible WellPlayed true
screenshot $out/result.png
tap WellPlayed/Home
wait 1.5

tap "HomeScene/Time Track"
wait 1.5
screenshot $out/timed-page.png
tap TimeTrack/Start
wait 3
# With seed 7 the run starts on this 6 x 6 board: one colour joined, one under way.
drag 2 8 9 15
drag 10 16 22
frames 10
screenshot $out/timed-run.png
tap PlayPause
wait 1
screenshot $out/pause.png
tap WellPlayed/Home
wait 1.5

# Arriving on the ninth stored level (the ninth of "Easy") asks for a rating.
open 1 8
wait 1
tap NextButtonBoard
wait 2
expect visible RateUsPopUp true
screenshot $out/rating.png
tap RateUsPopUp/Close
tap BoardScene/Home
wait 1.5

# Generated levels: the endless page with a choice made, an endless board mid-play, and the
# daily page on a fixed date with one level solved.
tap HomeScene/Endless
tap Endless/7x7
tap Endless/Medium
wait 1
screenshot $out/endless-page.png
tap Endless/Play
wait 1
SCRIPT
# The endless board is only known once the game shows it: two of its solution's paths drawn.
endless_board=$(printf 'tap HomeScene/Endless\ntap Endless/7x7\ntap Endless/Medium\ntap Endless/Play\nprint board\n' |
  "$build/apps/dotlink-sim/dotlink-sim" --seed 7 - | tail -n 1)
daily_board=$(printf 'tap HomeScene/Daily\ntap Daily/6x6\nprint board\n' |
  "$build/apps/dotlink-sim/dotlink-sim" --date 2026-12-24 - | tail -n 1)
{
  echo "tap HomeScene/Endless"; echo "tap Endless/7x7"; echo "tap Endless/Medium"
  echo "tap Endless/Play"; echo "wait 1"
  echo "$endless_board" | "$build/tools/levelsolve" | head -n 3
  echo "frames 10"; echo "screenshot $out/endless-board.png"
} | "$build/apps/dotlink-sim/dotlink-sim" --seed 7 -
{
  echo "tap HomeScene/Daily"; echo "tap Daily/6x6"; echo "wait 1"
  echo "$daily_board" | "$build/tools/levelsolve"
  echo "wait 1.5"; echo "screenshot $out/daily-result.png"
  echo "tap WellPlayed/Home"; echo "wait 1"; echo "tap HomeScene/Daily"; echo "wait 1"
  echo "screenshot $out/daily-page.png"
} | "$build/apps/dotlink-sim/dotlink-sim" --date 2026-12-24 -
# The largest boards, a third of their paths drawn, at the desktop's screen and on a phone
# 360 x 800 points wide at three pixels a point: the daily 10 x 10 and an endless 12 x 12.
for large in "daily-10x10 Daily/10x10" "endless-12x12 Endless/12x12"; do
  read -r name button <<<"$large"
  open=("tap HomeScene/${button%%/*}" "tap $button")
  [[ $button == Endless/* ]] && open+=("tap Endless/Play")
  board=$(printf '%s\n' "${open[@]}" "print board" |
    "$build/apps/dotlink-sim/dotlink-sim" --seed 7 --date 2026-12-24 - | tail -n 1)
  paths=$(echo "$board" | "$build/tools/levelsolve")
  for screen in 1080x1920 1080x2400; do
    {
      printf '%s\n' "${open[@]}" "wait 1"
      echo "$paths" | head -n $(($(echo "$paths" | grep -c .) / 3))
      echo "frames 10"; echo "screenshot $out/board-$name-$screen.png"
    } | "$build/apps/dotlink-sim/dotlink-sim" --seed 7 --date 2026-12-24 --screen "$screen" -
  done
done
# A tall phone: the screens' backgrounds reach the edges above and below the layout.
"$build/apps/dotlink-sim/dotlink-sim" --seed 7 --screen 1080x2400 - <<SCRIPT
frames 60
screenshot $out/tall-home.png
open 1 1
drag 1 6 7 12 17
frames 10
screenshot $out/tall-board.png
SCRIPT
ls "$out"/*.png
