#!/usr/bin/env bash
# Fails when a source of one layer includes a header of a layer above it. Layers from the bottom;
# folders that are no layer (tests, tools, bench, fuzz) may include any of them.
# Usage: check_layers.sh ROOT
set -euo pipefail
root=${1:?usage: check_layers.sh ROOT}
layers="platform levels services modes board menus scene apps"

cd "$root"
present=()
for layer in $layers; do [[ -d $layer ]] && present+=("$layer"); done
((${#present[@]})) || { echo "no layer folder under $root"; exit 1; }

# grep finding no include at all is no fault.
{ grep -rnE --include='*.cpp' --include='*.h' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "${present[@]}" || (($? == 1)); } |
    awk -v layers="$layers" '
        BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
        {
            # path:line:#include "folder/rest"
            split($0, parts, ":")
            own = substr(parts[1], 1, index(parts[1], "/") - 1)
            match($0, /"[^"]+"/)
            target = substr($0, RSTART + 1, RLENGTH - 2)
            folder = substr(target, 1, index(target, "/") - 1)
            if ((folder in rank) && rank[folder] > rank[own]) {
                print parts[1] ":" parts[2] ": includes " target ", above " own
                bad = 1
            }
        }
        END {
            if (!bad) print "every include runs down the layers: " layers
            exit bad
        }'
