#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the development build (warnings are errors),
# the AddressSanitizer + UndefinedBehaviorSanitizer build, and the browser game played in
# headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" -LE slow

# Every fuzz target over its seed corpus (the reproducers of mended faults), then 5 s of new inputs.
bash scripts/fuzz.sh 5

bash scripts/build-web build/site
npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
(cd tests/browser && DOTLINK_SITE="$PWD/../../build/site" node --test)
