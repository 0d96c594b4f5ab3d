#!/usr/bin/env bash
# Starts the real dotlink binary on its own virtual display and plays by real key events only:
# Tab and Enter open "Easy" level 1, arrows and Space draw red's path, then Tab, Shift+Tab and
# Enter press Undo, and Escape quits. Exits 77 (skipped) where Xvfb or xdotool is missing.
# keys_play_test.sh DOTLINK
#
# Every step waits for the game to show that it happened (DOTLINK_REPORT_STATE lines: the
# focused button, the board's readiness, the cursor's box, the paths and the move count), never
# for a fixed time, so a loaded machine only makes it slower.
set -euo pipefail
dotlink=$1
source "$(dirname "$0")/common.sh"
require_tools Xvfb xdotool

latest() { grep "^dotlink: $1 " "$work/game.out" 2>/dev/null | tail -n 1; }
is() { [ "$(latest "$1")" = "dotlink: $1 $2" ]; }

start_xvfb "$work" 800x1000 || fail "Xvfb starting"
launch_game --data-dir "$work/data" --window 540x960
await "the dotlink window appearing" find_window
await "the first frame" grep -q "^dotlink: focus none" "$work/game.out"
# Keys go to the window with the keyboard focus.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"

# key XDOTOOL_KEY REPORT VALUE: presses the key and waits for the report to read VALUE.
key() {
  xdotool key --window "$window" "$1"
  await "the key $1 leaving $2 at \"$3\"" is "$2" "$3"
}
# Whether the game has reported the focus more than COUNT times. A function, so each try of
# await counts afresh: the report may come only after the key is sent.
focus_reports_past() {
  [ "$(grep -c "^dotlink: focus " "$work/game.out" || true)" -gt "$1" ]
}
# Tabs until the focus is on BUTTON; a screen has fewer than 40 buttons.
tab_to() {
  local tabs=0
  until is focus "$1"; do
    [ $tabs -lt 40 ] || fail "Tab never reached the button $1"
    local before
    before=$(grep -c "^dotlink: focus " "$work/game.out" || true)
    xdotool key --window "$window" Tab
    await "a Tab moving the focus" focus_reports_past "$before"
    tabs=$((tabs + 1))
  done
}

key Tab focus Easy
key Return focus none
tab_to Button1
key Return focus none
await "the board taking strokes" is board "takes input"
key space moves 1
is cursor 1 || fail "the cursor shows $(latest cursor), not box 1, after Space"
for arrow in Down Right Down Down; do xdotool key --window "$window" "$arrow"; done
await "the arrows drawing red's path" is paths "path 0 completed 1 6 7 12 17"
key Tab focus Undo
key shift+Tab focus SoundBoard
key Tab focus Undo
key Return paths none
is moves 0 || fail "Undo left $(latest moves)"

quit_game
echo "desktop test passed: \"Easy\" level 1 opened, drawn on and undone by keys alone"
