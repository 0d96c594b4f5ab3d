#!/usr/bin/env bash
# Checks what a packager gets from a built tree: the staged install against
# packaging/installed-files.txt, the desktop entry and the AppStream metainfo through their
# validators, then the Debian package: built by cpack, listed, checked by lintian (no errors),
# unpacked with dpkg -x into a throwaway root whose dotlink --help and dotlink-sim (on a
# script) must run. Reports every failed check, then fails.
#   scripts/check-package.sh BUILD_DIR
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ] || [ ! -f "$1/CPackConfig.cmake" ]; then
  echo "usage: scripts/check-package.sh BUILD_DIR   (a configured and built tree)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=()
check() {  # check WHAT COMMAND...: runs the command, its output in the log, and notes a failure
  local what=$1
  shift
  echo "-- $what"
  if ! "$@"; then
    echo "FAILED: $what"
    failures+=("$what")
  fi
}

stage="$work/stage"
check "staged install" env DESTDIR="$stage" cmake --install "$build" --prefix /usr
(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
check "installed files are packaging/installed-files.txt" \
  diff -u <(LC_ALL=C sort "$root/packaging/installed-files.txt") "$work/installed"
check "desktop-file-validate" desktop-file-validate "$stage"/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.xml

check "cpack -G DEB" cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  failures+=("no .deb built")
else
  echo "-- $(basename "$deb"):"
  dpkg-deb --field "$deb" Package Version Section Depends Recommends
  dpkg-deb --contents "$deb"
  # Errors fail; warnings and notes are shown.
  check "lintian (no errors)" lintian --fail-on error --tag-display-limit 0 "$deb"
  unpacked="$work/root"
  check "dpkg -x" dpkg -x "$deb" "$unpacked"
  check "installed dotlink --help" bash -c '"$1" --help | grep -q "^usage: dotlink"' - \
    "$unpacked/usr/games/dotlink"
  # The first level of "Easy" solved from the installed files, its mark checked.
  script="$work/first.sim"
  printf '%s\n' "open 1 1" "drag 1 6 7 12 17" "drag 2 3 4 5 10" "drag 8 13 18 23 22 21 16 11" \
    "drag 9 14 15 20" "drag 19 24 25" "wait 1" "expect pref P1L1 1" "print level" >"$script"
  check "installed dotlink-sim runs a script" bash -c '"$1" --seed 1 "$2" | grep -qx "level 1"' - \
    "$unpacked/usr/games/dotlink-sim" "$script"
fi

if [ ${#failures[@]} -ne 0 ]; then
  echo "check-package: ${#failures[@]} check(s) failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "check-package: every check passed"
