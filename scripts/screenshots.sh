#!/usr/bin/env bash
# Builds the renderer and writes a picture of every screen to build/screenshots (never
# committed): home, both level-select screens, a board of each size mid-play, the result
# dialog, the rating prompt, the timed-mode page, a timed run and the pause dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
cmake --preset dev >/dev/null
cmake --build --preset dev --target screenshots
build/dev/tools/screenshots/screenshots "$out"
