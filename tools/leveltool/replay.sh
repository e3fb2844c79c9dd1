#!/usr/bin/env bash
# Replays every recorded solution through the game itself and reports the levels it does not solve.
#   bash tools/leveltool/replay.sh [ZENTREL [LEVELDIR]]
set -u
zentrel=${1:-build/levels/zentrel}
dir=${2:-assets/levels}
failures=0
while IFS= read -r line; do
    n=$(sed -n 's/^ *"\([0-9]*\)": *"\(.*\)".*$/\1/p' <<<"$line")
    inputs=$(sed -n 's/^ *"\([0-9]*\)": *"\(.*\)".*$/\2/p' <<<"$line")
    [ -n "$n" ] || continue
    file=$(printf '%s/level%02d.json' "$dir" "$n")
    if ! "$zentrel" play --level-file "$file" --inputs "$inputs" | grep -q '"solved":true'; then
        echo "level $n: $inputs does not solve it in the game"
        failures=$((failures + 1))
    fi
done <"$dir/solutions.json"
echo "$failures level(s) not solved by their recorded solution"
[ "$failures" -eq 0 ]
