#!/usr/bin/env bash
# Builds the Debian packages as Debian builds them and checks them as a player meets them:
# dpkg-buildpackage (source and binary, the tests run by dh_auto_test) from a copy of the
# working tree's files, lintian --pedantic on the .changes (no error, no warning), the .deb
# installed with dpkg, its programs run, its desktop entry launched under Xvfb with the window
# matched to the entry, then the package purged, leaving none of its files. Reports every
# failed check, then fails. As root (it installs and removes the package).
#   scripts/check-deb.sh [OUTPUT_DIR]   (OUTPUT_DIR keeps the packages and the logs)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb: run as root: the check installs and removes the package" >&2
  exit 2
fi
if dpkg-query -W -f='${Status}' dotlink 2>/dev/null | grep -q "installed"; then
  echo "check-deb: a dotlink package is installed already; remove it first (dpkg --purge dotlink)" >&2
  exit 2
fi
work=$(mktemp -d)
installed=
cleanup() {
  [ -n "$installed" ] && dpkg --purge dotlink >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/check_steps.sh"

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source="$work/dotlink-$version"
mkdir -p "$source"
# The files git knows of, changed or not, and new ones it does not ignore: no build tree.
(cd "$root" && git ls-files -co --exclude-standard -z | tar -cf - --null -T -) | tar -xf - -C "$source"
check "dpkg-buildpackage" bash -c 'cd "$1" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc >"$2/build.log" 2>&1 || { tail -n 40 "$2/build.log"; false; }' - "$source" "$work"
grep -E "^[0-9]+% tests passed|tests failed out of" "$work/build.log" || true
if grep -q "warning:" "$work/build.log"; then
  check "the package build printed no compiler warning" false
  grep "warning:" "$work/build.log" | head -20
fi
changes=$(ls "$work"/dotlink_"$version"_*.changes 2>/dev/null | head -1)
deb=$(ls "$work"/dotlink_"$version"_*.deb 2>/dev/null | head -1)
if [ -z "$changes" ] || [ -z "$deb" ]; then
  failures+=("no .changes or .deb built")
else
  echo "-- $(basename "$deb"):"
  dpkg-deb --field "$deb" Package Version Section Depends Recommends
  dpkg-deb --contents "$deb"
  # Every tag lintian knows of, pedantic and informational ones included, is shown.
  check "lintian --pedantic (no error, no warning)" \
    lintian -I --pedantic --fail-on error,warning --tag-display-limit 0 "$changes"

  check "dpkg -i" dpkg -i "$deb"
  installed=1
  dpkg -L dotlink | LC_ALL=C sort >"$work/files"
  check "installed dotlink --version" bash -c \
    '[ "$(/usr/games/dotlink --version)" = "dotlink $1" ]' - "$version"
  check "installed manual pages" test -s /usr/share/man/man6/dotlink.6.gz -a \
    -s /usr/share/man/man6/dotlink-sim.6.gz
  # The first level of "Easy" solved from the installed files, its mark checked.
  script="$work/first.sim"
  printf '%s\n' "open 1 1" "drag 1 6 7 12 17" "drag 2 3 4 5 10" "drag 8 13 18 23 22 21 16 11" \
    "drag 9 14 15 20" "drag 19 24 25" "wait 1" "expect pref P1L1 1" "print level" >"$script"
  check "installed dotlink-sim runs a script" bash -c \
    '/usr/games/dotlink-sim --seed=1 "$1" | grep -qx "level 1"' - "$script"
  check "installed desktop entry starts the game's window" bash "$root/tests/desktop/desktop_entry_test.sh" \
    /usr/games/dotlink /usr/share/applications/com.example.apps.dotlink.desktop

  check "dpkg --purge" dpkg --purge dotlink
  installed=
  left=$(while read -r f; do [ -f "$f" ] || [ -L "$f" ] && echo "$f"; done <"$work/files")
  check "no file of the package left after the purge" test -z "$left"
  [ -n "$left" ] && echo "$left"
fi

if [ $# -ge 1 ]; then
  mkdir -p "$1"
  cp "$work"/*.changes "$work"/*.deb "$work"/*.buildinfo "$work"/*.dsc "$work"/*.tar.* \
    "$work/build.log" "$1"/ 2>/dev/null
fi
checks_done check-deb
