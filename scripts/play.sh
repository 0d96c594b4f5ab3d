#!/usr/bin/env bash
# Installs what the desktop game needs (not the tests' tools nor the browser build's), builds
# the game and starts it in a window. Arguments go to the game (see `dotlink --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
# Without the tests, which would need GoogleTest and Google Benchmark.
cmake --preset release -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset release --target dotlink dotlink-sim
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset): the game needs a desktop" >&2
  echo "  session; to try it headless, run build/release/apps/dotlink-sim/dotlink-sim" >&2
  echo "  examples/first-session.sim" >&2
  exit 1
fi
exec build/release/apps/dotlink/dotlink "$@"
