#!/usr/bin/env bash
# The first-time guide comes once: a run that shows it marks it seen in the data folder, and the
# next run on that folder (a restart) opens the first level without it.
# usage: guide_first_level.sh DOTLINK-SIM
set -euo pipefail
sim=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() {
    echo "guide_first_level: $*" >&2
    exit 1
}

printf 'open 1 1\nwait 1.2\nexpect visible Guide true\nexpect pref GuideSeen 1\n' |
    "$sim" --seed 1 --data-dir "$data" - >/dev/null || fail "the first run showed no guide"
printf 'expect pref GuideSeen 1\nopen 1 1\nwait 3\nexpect visible Guide false\n' |
    "$sim" --seed 1 --data-dir "$data" - >/dev/null || fail "the guide came back after a restart"
echo "guide: shown once, not after a restart"
