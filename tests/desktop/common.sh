# Sourced by the desktop tests. Sets up a private work folder ($work) that goes at exit
# together with the game ($game_pid) and the X server ($xvfb_pid) the test started, and defines
# require_tools, fail, await, start_xvfb, launch_game, find_window and quit_game; the test sets
# $dotlink to the game.
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
limit=${DOTLINK_DESKTOP_STEP_SECONDS:-60}  # per step; only a game that is stuck reaches it
# The X11 and D-Bus libraries SDL loads keep allocations to the end (and are unloaded before
# the leak check runs, so they cannot be suppressed by name): under the sanitizers the game's
# own leaks are checked by the unit tests, and here every other check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# require_tools TOOL...: the test is skipped (status 77) where one of them is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "desktop test skipped: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

fail() {
  echo "desktop test failed: $1"
  for log in game.out game.err xvfb.log; do
    [ -s "$work/$log" ] && { echo "--- $log (last lines)"; tail -n 15 "$work/$log"; }
  done
  exit 1
}

# Polls until the command succeeds; STEP names what did not happen when it never does.
await() {
  local step=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$step did not happen within $limit s"
    # The game may have exited just after the check: what it did before then counts.
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null && ! "$@"; then
      fail "$step did not happen: dotlink exited"
    fi
    sleep 0.02
  done
}

# start_xvfb WORK WIDTHxHEIGHT starts a private Xvfb and exports
# DISPLAY once that server answers with a screen of the size asked for; sets xvfb_pid. The
# machine may run other X servers (other tests, leftovers whose socket outlived their lock), so
# the display is one with neither a lock nor a socket, from a range tied to this process, and a
# server that did not come up is replaced by one on the next free display. -noreset: a server
# whose last client left resets, and refuses the next game that connects meanwhile.
start_xvfb() {
  local work=$1 size=$2 n=$((100 + $$ % 800)) tries=0 deadline
  while [ $tries -lt 20 ]; do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    : >"$work/display"
    exec 3>"$work/display"
    Xvfb ":$n" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    deadline=$((SECONDS + 60))
    until [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; do
      sleep 0.02
    done
    if [ -s "$work/display" ] &&
      [ "$(DISPLAY=":$n" xdotool getdisplaygeometry 2>/dev/null)" = "${size/x/ }" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    n=$((n + 1))
    tries=$((tries + 1))
  done
  echo "no private Xvfb came up (20 displays tried); its last log:"
  cat "$work/xvfb.log"
  return 1
}

# launch_game ARGS...: starts the game, silent (the dummy sound driver), reporting its state on
# game.out (DOTLINK_REPORT_STATE lines), its errors on game.err; sets game_pid.
launch_game() {
  SDL_AUDIODRIVER=dummy DOTLINK_REPORT_STATE=1 "$dotlink" "$@" >"$work/game.out" \
    2>"$work/game.err" &
  game_pid=$!
}

# Whether the game's window is on screen; sets window.
find_window() {
  window=$(xdotool search --onlyvisible --name '^dotlink$' 2>/dev/null | head -1 || true)
  [ -n "$window" ]
}

game_exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# Escape quits the game, which must exit with status 0.
quit_game() {
  xdotool key --window "$window" Escape
  await "dotlink quitting on Escape" game_exited
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "dotlink exited with status $status"
}
