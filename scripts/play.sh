#!/usr/bin/env bash
# Sets everything up, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dotlink-sim
# The desktop window comes later; until then the headless game plays an example session.
build/release/apps/dotlink-sim/dotlink-sim examples/first-session.sim
