#!/usr/bin/env bash
# Prints which top-level folder includes headers of which other one (tests and benchmarks
# left out, as they may reach any folder) and fails when the folders depend on each other in
# a circle. Usage: tools/folder-graph.sh [REPO]
set -euo pipefail
repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$repo"

folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' ! -name docs \
    ! -name scripts -printf '%f\n' | sort)

edges=$(
    for from in $folders; do
        find "$from" \( -name tests -o -name fuzz \) -prune -o \
            \( -name '*.h' -o -name '*.cpp' \) -type f -print0 |
            xargs -0 -r grep -ho '^#include "[A-Za-z0-9_]*/' 2>/dev/null |
            sed 's/^#include "\(.*\)\//\1/' | sort -u |
            while read -r to; do
                if [ "$to" != "$from" ] && [ -d "$to" ]; then
                    echo "$from $to"
                fi
            done
    done | sort -u
)

echo "Folder dependencies (A -> B: A includes headers of B):"
for from in $folders; do
    targets=$(echo "$edges" | awk -v f="$from" '$1 == f { print $2 }' | paste -sd' ' -)
    [ -n "$targets" ] && printf '  %-12s -> %s\n' "$from" "$targets"
done

# tsort names the folders of each circle it finds on standard error; every folder also stands
# alone so that it is ordered.
if loops=$( { echo "$edges"; for f in $folders; do echo "$f $f"; done; } | tsort 2>&1 >/dev/null); then
    echo "ok: no circle"
    exit 0
fi
echo "error: the folders depend on each other in a circle:" >&2
echo "$loops" | sed -e 's/^tsort: //' -e 's/^-: input contains a loop:/  a circle through:/' \
    -e 's/^\([a-z]\)/    \1/' >&2
exit 1
