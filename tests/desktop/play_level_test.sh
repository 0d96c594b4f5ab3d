#!/usr/bin/env bash
# Starts the real dotlink binary on its own virtual display and plays by real mouse events:
# chooses "Easy", opens level 1, draws a path and takes it back with Ctrl+Z, again with R, drags
# a solution and quits with Escape; then the level's best mark must be in the game's
# preferences. Exits 77 (skipped) where Xvfb or xdotool is missing.
# play_level_test.sh DOTLINK PLAN_CLICKS
set -euo pipefail
dotlink=$1
plan=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop test skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

"$plan" 540 960 >"$work/plan"
# The X11 and D-Bus libraries SDL loads keep allocations to the end (and are unloaded before
# the leak check runs, so they cannot be suppressed by name): under the sanitizers the game's
# own leaks are checked by the unit tests, and here every other check stays on.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$dotlink" --data-dir "$work/data" --window 540x960 \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^dotlink$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no dotlink window appeared:"; cat "$work/game.err"; exit 1; }
sleep 0.5

while read -r action rest; do
  set -- $rest
  case $action in
    click)
      xdotool mousemove --window "$window" "$1" "$2" mousedown 1
      sleep 0.1
      xdotool mouseup 1
      sleep 1.2
      ;;
    drag)
      xdotool mousemove --window "$window" "$1" "$2" mousedown 1
      sleep 0.1
      shift 2
      while [ $# -ge 2 ]; do
        xdotool mousemove --window "$window" "$1" "$2"
        sleep 0.1
        shift 2
      done
      xdotool mouseup 1
      sleep 0.2
      ;;
    key)
      xdotool key --window "$window" "$1"
      sleep 0.3
      ;;
  esac
done <"$work/plan"

sleep 1.5  # the result dialog and the mark come half a second after the solve
xdotool key --window "$window" Escape
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "dotlink did not quit on Escape"; exit 1; fi
wait "$game_pid" || { echo "dotlink failed:"; cat "$work/game.err"; exit 1; }
game_pid=

grep -qx "dotlink: quit" "$work/game.out" || { echo "no quit line:"; cat "$work/game.out"; exit 1; }
# Solved in the best count: the mark of pack 1, level 1 is 1.
if ! grep -qx "P1L1 1" "$work/data/preferences.txt"; then
  echo "level 1 of \"Easy\" was not marked solved; preferences:"
  cat "$work/data/preferences.txt"
  exit 1
fi
echo "desktop test passed: \"Easy\" level 1 solved by mouse after Ctrl+Z and R, mark stored"
