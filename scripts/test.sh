#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the development build (warnings are errors),
# the AddressSanitizer + UndefinedBehaviorSanitizer build, a packager's plain Release build
# (warning-free) with its install checked, the Debian package built, linted, installed and
# removed, and the browser game played in
# headless chromium. Every stage runs even when one before it failed; the failed stages are
# listed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
jobs=$(nproc)

dev() {
  cmake --preset dev >/dev/null &&
    cmake --build --preset dev -j "$jobs" &&
    ctest --preset dev -j "$jobs"
}

asan() {
  cmake --preset asan >/dev/null &&
    cmake --build --preset asan -j "$jobs" &&
    ctest --preset asan -j "$jobs" -LE slow
}

# What a packager runs, without the project's presets; any warning fails the stage.
plain_release() {
  cmake -S . -B build/plain-release -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build/plain-release -j "$jobs" 2>&1 | tee build/plain-release/build.log ||
    return 1
  if grep -q "warning:" build/plain-release/build.log; then
    echo "the plain Release build printed warnings:"
    grep "warning:" build/plain-release/build.log
    return 1
  fi
}

# The staged install of the plain build, then the Debian packages built, linted, installed,
# launched and purged (about 5 minutes on two cores, most of it the package's own build and
# tests).
package() {
  local status=0
  bash scripts/check-package.sh build/plain-release || status=1
  bash scripts/check-deb.sh build/deb || status=1
  return $status
}

# Every fuzz target over its seed corpus (the reproducers of mended faults), then 5 s of new inputs.
fuzz() {
  bash scripts/fuzz.sh 5
}

web() {
  bash scripts/build-web build/site &&
    npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error &&
    (cd tests/browser && DOTLINK_SITE="$PWD/../../build/site" node --test)
}

failed=()
for stage in dev asan plain_release package fuzz web; do
  echo "=== $stage"
  start=$SECONDS
  if "$stage"; then
    echo "=== $stage passed ($((SECONDS - start)) s)"
  else
    echo "=== $stage FAILED ($((SECONDS - start)) s)"
    failed+=("$stage")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "test: failed stages: ${failed[*]}"
  exit 1
fi
echo "test: every stage passed"
