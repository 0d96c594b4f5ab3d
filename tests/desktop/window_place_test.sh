#!/usr/bin/env bash
# On a 1366 x 768 screen the window opens whole: 9:16, at most 90 % of the screen's height,
# centred. Moved and resized, it opens there the next time; --window still sets the size.
# Exits 77 (skipped) where Xvfb or xdotool is missing.
# window_place_test.sh DOTLINK
set -euo pipefail
dotlink=$1
source "$(dirname "$0")/common.sh"
require_tools Xvfb xdotool
screen_w=1366
screen_h=768
start_xvfb "$work" "${screen_w}x${screen_h}" || fail "Xvfb starting"

start_game() {
  launch_game --data-dir "$work/data" "$@"
  await "the dotlink window appearing" find_window
}
# Sets X, Y, WIDTH and HEIGHT: the window's inside, in screen pixels.
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
fits_centred() {
  geometry
  ((HEIGHT <= screen_h * 9 / 10 && WIDTH * 16 == HEIGHT * 9)) &&
    ((2 * X + WIDTH - screen_w <= 1 && screen_w - 2 * X - WIDTH <= 1)) &&
    ((2 * Y + HEIGHT - screen_h <= 1 && screen_h - 2 * Y - HEIGHT <= 1))
}
is_at() {
  geometry
  [ "$X $Y ${WIDTH}x$HEIGHT" = "$1" ]
}
remembered() { grep -qx "$1" "$work/data/preferences.txt" 2>/dev/null; }

start_game
await "the window fitting the screen, centred and 9:16" fits_centred
echo "first start: ${WIDTH}x$HEIGHT at $X $Y on ${screen_w}x$screen_h"
xdotool windowsize "$window" 360 640
xdotool windowmove "$window" 100 50
for entry in "WindowX 100" "WindowY 50" "WindowW 360" "WindowH 640"; do
  await "the moved window's $entry reaching the preferences file" remembered "$entry"
done
quit_game

start_game
await "the window opening where it was left (100 50 360x640)" is_at "100 50 360x640"
quit_game

start_game --window 540x960
# Taller than the screen: centred across, its top on the screen.
await "--window 540x960 winning over the remembered place" is_at "413 0 540x960"
quit_game
echo "desktop test passed: the window fits ${screen_w}x$screen_h, centred, and reopens where it was left"
