#!/usr/bin/env bash
# Checks what a packager gets from a built tree: the staged install against
# packaging/installed-files.txt, the desktop entry and the AppStream metainfo through their
# validators, and the staged programs: dotlink --version and dotlink-sim on a script. The
# Debian package itself is scripts/check-deb.sh's. Reports every failed check, then fails.
#   scripts/check-package.sh BUILD_DIR
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
  echo "usage: scripts/check-package.sh BUILD_DIR   (a configured and built tree)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check_steps.sh"

stage="$work/stage"
check "staged install" env DESTDIR="$stage" cmake --install "$build" --prefix /usr
(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
check "installed files are packaging/installed-files.txt" \
  diff -u <(LC_ALL=C sort "$root/packaging/installed-files.txt") "$work/installed"
check "desktop-file-validate" desktop-file-validate "$stage"/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.xml

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check "staged dotlink --version" bash -c '[ "$("$1" --version)" = "dotlink $2" ]' - \
  "$stage/usr/bin/dotlink" "$version"
# The first level of "Easy" solved from the staged files, its mark checked.
script="$work/first.sim"
printf '%s\n' "open 1 1" "drag 1 6 7 12 17" "drag 2 3 4 5 10" "drag 8 13 18 23 22 21 16 11" \
  "drag 9 14 15 20" "drag 19 24 25" "wait 1" "expect pref P1L1 1" "print level" >"$script"
check "staged dotlink-sim runs a script" bash -c '"$1" --seed 1 "$2" | grep -qx "level 1"' - \
  "$stage/usr/bin/dotlink-sim" "$script"

checks_done check-package
