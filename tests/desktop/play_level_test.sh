#!/usr/bin/env bash
# Starts the real dotlink binary on its own virtual display and plays by real mouse events:
# chooses "Easy", opens level 1, draws a path and takes it back with Ctrl+Z, again with R, drags
# a solution and quits with Escape; then the level's best mark must be in the game's
# preferences. Exits 77 (skipped) where Xvfb or xdotool is missing.
# play_level_test.sh DOTLINK PLAN_CLICKS
#
# Every step waits for the game to show that it happened (DOTLINK_REPORT_STATE lines: where the
# game saw the pointer, the button a click there reaches, whether the board takes strokes, the
# move count; then the preferences file), never for a fixed time, so a loaded machine only makes it slower. A
# step that does not happen within its limit fails the test, naming that step.
set -euo pipefail
dotlink=$1
plan=$2

width=540
height=960
source "$(dirname "$0")/common.sh"
require_tools Xvfb xdotool

# The game's latest report of one kind ("pointer" or "board").
latest() { grep "^dotlink: $1 " "$work/game.out" 2>/dev/null | tail -n 1; }
pointer_is() { [ "$(latest pointer)" = "dotlink: pointer $1" ]; }
# The same, over a button or not.
pointer_at() {
  local line
  line=$(latest pointer)
  [[ $line == "dotlink: pointer $1" || $line == "dotlink: pointer $1 over "* ]]
}
board_is() { [ "$(latest board)" = "dotlink: board $1" ]; }
moves_are() { [ "$(latest moves)" = "dotlink: moves $1" ]; }

# Window coordinates (top-left origin) to the game's screen (bottom-left origin).
at() { echo "$1 $((height - $2))"; }

start_xvfb "$work" 800x1000 || fail "Xvfb starting"

"$plan" "$width" "$height" >"$work/plan"
launch_game --data-dir "$work/data" --window "${width}x${height}"
await "the dotlink window appearing" find_window
await "the first frame" grep -q "^dotlink: pointer " "$work/game.out"

step=0
while read -r action rest; do
  set -- $rest
  step=$((step + 1))
  case $action in
    click)
      x=$1 y=$2 button=${*:3}
      xdotool mousemove --window "$window" "$x" "$y"
      await "step $step: the button \"$button\" taking a click at $x,$y" \
        pointer_is "$(at "$x" "$y") free over $button"
      xdotool mousedown 1
      await "step $step: the press on \"$button\"" pointer_is "$(at "$x" "$y") held over $button"
      xdotool mouseup 1
      # The click takes effect with the release: what is under the pointer then may be new.
      await "step $step: the release on \"$button\"" pointer_at "$(at "$x" "$y") free"
      ;;
    drag)
      await "step $step: the board taking strokes" board_is "takes input"
      xdotool mousemove --window "$window" "$1" "$2"
      await "step $step: the pointer reaching $1,$2" pointer_at "$(at "$1" "$2") free"
      xdotool mousedown 1
      await "step $step: the press at $1,$2" pointer_at "$(at "$1" "$2") held"
      while [ $# -ge 4 ]; do
        shift 2
        xdotool mousemove --window "$window" "$1" "$2"
        await "step $step: the drag reaching $1,$2" pointer_at "$(at "$1" "$2") held"
      done
      xdotool mouseup 1
      await "step $step: the release at $1,$2" pointer_at "$(at "$1" "$2") free"
      ;;
    key)
      await "step $step: the board taking strokes" board_is "takes input"
      xdotool key --window "$window" "$1"
      await "step $step: the key $1 leaving $2 moves" moves_are "$2"
      ;;
    *)
      fail "plan_clicks wrote an unknown action '$action'"
      ;;
  esac
done <"$work/plan"

# Solved in the best count: the mark of pack 1, level 1 is 1, written with the result dialog.
await "the mark of \"Easy\" level 1 (P1L1 1) reaching the preferences file" \
  grep -qx "P1L1 1" "$work/data/preferences.txt"
quit_game
# A normal exit prints nothing of its own: every line on standard output is a state report.
if grep -vE '^dotlink: (pointer|board|moves|cursor|focus|paths) ' "$work/game.out" | grep -q .; then
  fail "dotlink printed more than its state reports: $(grep -vE '^dotlink: (pointer|board|moves|cursor|focus|paths) ' "$work/game.out" | head -3)"
fi
echo "desktop test passed: \"Easy\" level 1 solved by mouse after Ctrl+Z and R, mark stored"
