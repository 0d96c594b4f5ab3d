#!/usr/bin/env bash
# The settings across a restart: a fresh data folder starts with every switch off (sound on),
# every flip is kept in the folder, and the next run on it (a restart) starts with them all.
# usage: settings_restart.sh DOTLINK-SIM
set -euo pipefail
sim=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() {
    echo "settings_restart: $*" >&2
    exit 1
}

switches="Palette Numbers Motion Vibrate Swipes"
entries="ColorBlind ColorLabel ReducedMotion Vibrate FastSwipes"

{
    echo "tap HomeScene/Settings"
    echo "expect label Settings/Sound/State \"On\""
    echo "expect pref Sound 0"
    for s in $switches; do echo "expect label Settings/$s/State \"Off\""; done
    for e in $entries; do echo "expect pref $e 0"; done
    echo "tap Settings/Sound"
    for s in $switches; do echo "tap Settings/$s"; done
} | "$sim" --seed 1 --data-dir "$data" - >/dev/null || fail "a fresh folder was not all off, or a flip failed"

{
    echo "expect pref Sound 1"
    for e in $entries; do echo "expect pref $e 1"; done
    echo "expect sprite Sound SoundOff"
    echo "tap HomeScene/Settings"
    echo "expect label Settings/Sound/State \"Off\""
    for s in $switches; do echo "expect label Settings/$s/State \"On\""; done
} | "$sim" --seed 1 --data-dir "$data" - >/dev/null || fail "the switches did not survive a restart"
echo "settings: all off on a fresh folder, kept across a restart"
