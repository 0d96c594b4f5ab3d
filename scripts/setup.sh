#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs apt-get itself;
# otherwise it prints the exact command to run and fails.
#   scripts/setup.sh        everything: the build, every test, the browser game and the package
#   scripts/setup.sh play   only what building and playing the desktop game needs
set -euo pipefail
what=${1:-all}
case $what in
  all | play) ;;
  *)
    echo "usage: scripts/setup.sh [play]" >&2
    exit 2
    ;;
esac

# The desktop game: the compiler and build tools, SDL2, FreeType and libpng, and the font it
# draws its text with.
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev libpng-dev fonts-dejavu-core)
if [ "$what" = all ]; then
  # The tests add GoogleTest, Google Benchmark, clang-format, and the virtual display the
  # desktop tests play in (xprop reads the window's class and icon).
  # The browser game adds emscripten (which brings clang, binaryen and node's acorn) and the
  # browser tests Debian's chromium; the npm package they drive it with comes from tests/browser.
  # The package checks need the validators of the desktop entry and the AppStream metainfo,
  # debhelper and dpkg-dev to build the Debian package, and lintian.
  # clang and its runtime libraries build the libFuzzer targets (scripts/fuzz.sh).
  # tzdata gives the streak tests a time zone that skipped a day (Pacific/Apia).
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format clang libclang-rt-14-dev tzdata
    xvfb xauth xdotool x11-utils
    emscripten chromium
    desktop-file-utils appstream debhelper dpkg-dev file lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js may come from elsewhere than Debian (it often does): only a missing command counts.
if [ "$what" = all ]; then
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  :
elif [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

[ "$what" = all ] || exit 0
# The browser tests' driver needs Node.js 18 or later (Debian 12 has 18).
node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 18 ]; then
  echo "setup: Node.js $(node --version 2>/dev/null || echo '(none)') is too old: the browser tests need 18 or later" >&2
  exit 1
fi
