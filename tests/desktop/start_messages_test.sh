#!/usr/bin/env bash
# What a newcomer reads when the game cannot start, or starts without sound: a named display
# that does not answer is named as such, no display at all says so, neither leaves a data
# folder behind, and the sound library's own lines stay off standard error (Xvfb has no sound
# card). The sound check needs Xvfb and xdotool.
# start_messages_test.sh DOTLINK
set -euo pipefail
dotlink=$1
source "$(dirname "$0")/common.sh"
failures=0
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# A display number no server holds: no socket and no lock file.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
status=0
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=":$n" "$dotlink" --data-dir "$work/named" \
  >"$work/named.out" 2>"$work/named.err" || status=$?
check "a dead display exits 1 (got $status)" [ "$status" -eq 1 ]
check "a dead display is named: $(tail -n 1 "$work/named.err")" \
  grep -q "^dotlink: cannot connect to the X display ':$n' (DISPLAY)" "$work/named.err"
check "no data folder after a dead display" [ ! -e "$work/named" ]
check "a dead display is the only line: $(head -n 1 "$work/named.err")" \
  [ "$(wc -l <"$work/named.err")" -eq 1 ]

status=0
env -u WAYLAND_DISPLAY -u DISPLAY "$dotlink" --data-dir "$work/none" \
  >"$work/none.out" 2>"$work/none.err" || status=$?
check "no display exits 1 (got $status)" [ "$status" -eq 1 ]
check "no display says so: $(tail -n 1 "$work/none.err")" \
  grep -q "^dotlink: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)" \
  "$work/none.err"
check "no data folder without a display" [ ! -e "$work/none" ]

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  start_xvfb "$work" 640x1000 || exit 1
  deadline=$((SECONDS + 60))
  # Sound through the real drivers, as a player starts it; the first frame comes after the
  # audio device was tried.
  DOTLINK_REPORT_STATE=1 "$dotlink" --data-dir "$work/sound" >"$work/sound.out" 2>"$work/sound.err" &
  game_pid=$!
  until grep -q "^dotlink: pointer " "$work/sound.out" || ! kill -0 "$game_pid" 2>/dev/null ||
    [ $SECONDS -ge $deadline ]; do sleep 0.02; done
  check "the game drew a first frame under Xvfb" grep -q "^dotlink: pointer " "$work/sound.out"
  kill -TERM "$game_pid" 2>/dev/null || true
  wait "$game_pid" || true
  game_pid=
  check "no sound library lines on standard error: $(grep -m1 '^ALSA' "$work/sound.err" || true)" \
    bash -c '! grep -q "^ALSA lib" "$1"' - "$work/sound.err"
  check "the data folder is made once the window is open" [ -d "$work/sound" ]
else
  echo "(the sound check needs Xvfb and xdotool; skipped)"
fi

if [ "$failures" -ne 0 ]; then
  echo "start messages: $failures check(s) failed"
  exit 1
fi
echo "start messages: all checks passed"
