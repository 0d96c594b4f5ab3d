#!/usr/bin/env bash
# Starts the game from its desktop entry, as a desktop's launcher does (gio launch, else the
# entry's Exec line), on a virtual display: the window that opens must carry the entry's id as
# its class (so the desktop shows it under the entry's name and icon) and an icon of its own;
# Escape closes it. Exits 77 (skipped) where Xvfb, xdotool or xprop is missing.
# desktop_entry_test.sh DOTLINK DESKTOP_ENTRY
set -euo pipefail
dotlink=$1
entry=$2
source "$(dirname "$0")/common.sh"
require_tools Xvfb xdotool xprop
id=$(basename "$entry" .desktop)
key() { sed -n "s/^$1=//p" "$entry" | head -1; }
[ "$(key StartupWMClass)" = "$id" ] || fail "the entry's StartupWMClass is '$(key StartupWMClass)', not its id '$id'"

start_xvfb "$work" 800x1000 || fail "Xvfb starting"
# The entry names the program, as an installed one does: it is found on PATH, and its data
# goes to a fresh home.
export PATH="$(cd "$(dirname "$dotlink")" && pwd):$PATH" HOME="$work/home" XDG_DATA_HOME=
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
if command -v gio >/dev/null; then
  gio launch "$entry" >"$work/game.out" 2>"$work/game.err"
else
  exec=$(key Exec)
  bash -c "$exec" >"$work/game.out" 2>"$work/game.err" &
fi

window=
find_entry_window() {
  window=$(xdotool search --onlyvisible --classname "^${id//./\\.}\$" 2>/dev/null | head -1 || true)
  [ -n "$window" ]
}
await "a window of class $id appearing" find_entry_window
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is: $class"
# xprop draws an icon it finds, under a line giving its size.
icon=$(xprop -id "$window" _NET_WM_ICON | grep -oE 'Icon \([1-9][0-9]* x [1-9][0-9]*\)' | head -1 || true)
[ -n "$icon" ] || fail "the window has no icon: $(xprop -id "$window" _NET_WM_ICON | head -1)"

xdotool key --window "$window" Escape
gone() { ! xdotool search --classname "^${id//./\\.}\$" >/dev/null 2>&1; }
await "the window closing on Escape" gone
echo "desktop test passed: started from $id.desktop, window class $id, ${icon,}"
