#!/usr/bin/env bash
# The web page's CPU per frame beside the floor (bench/web/measure.js): builds both pages, serves
# them, installs playwright-core from npm into a folder of this run. ROUNDS, SECONDS_PER_CASE,
# WIDTH and HEIGHT change the measure.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh >/dev/null
work="$(mktemp -d)"
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
timeout 180 npm install --prefix "$work" --no-audit --no-fund --no-save --silent \
    playwright-core@1.66.1 >"$work/npm.log" 2>&1 ||
    { echo "playwright-core could not be installed with npm"; exit 1; }
# Started here, not inside $(...): a server started in a subshell would not be in `servers` for
# the cleanup, and would outlive the run.
serve() { # folder log
    python3 web/serve.py "$1" 0 >"$2" 2>&1 &
    servers+=($!)
}
address() { # log
    for _ in $(seq 50); do grep -q "^Serving" "$1" && break; sleep 0.1; done
    grep -o 'http://[^ ]*' "$1"
}
serve build/web "$work/game.log"
serve build/web-cmake/bench "$work/floor.log"
game="$(address "$work/game.log")"
floor="$(address "$work/floor.log")"
NODE_PATH="$work/node_modules" node bench/web/measure.js "$game" "${floor%index.html}floor.html"
