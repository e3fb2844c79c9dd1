#!/usr/bin/env bash
# The web page in a real browser: serves build/web on a free local port and runs browser_test.js in
# Debian's chromium through playwright-core, installed from npm into a folder of this run. Without
# the npm registry the test says so and is skipped. Usage: tests/web/run.sh [NATIVE_ZENTREL]
# (the native game draws the reference picture and answers the expected states).
set -euo pipefail
cd "$(dirname "$0")/../.."
native="$(realpath "${1:-build/test/zentrel}")"
[ -f build/web/index.html ] || { echo "no page in build/web: run bash scripts/web.sh first"; exit 1; }
[ -x "$native" ] || { echo "no native game at $native"; exit 1; }
if ! command -v chromium >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium
fi
work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if ! command -v npm >/dev/null ||
    ! timeout 180 npm install --prefix "$work" --no-audit --no-fund --no-save --silent \
        playwright-core@1.66.1 >"$work/npm.log" 2>&1; then
    echo "playwright-core could not be installed with npm: the browser test is skipped"
    exit 0
fi
python3 web/serve.py build/web 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    grep -q "^Serving" "$work/serve.log" && break
    sleep 0.1
done
url="$(grep -o 'http://[^ ]*' "$work/serve.log")"
# The download as a server would send it, compressed.
total=0
for f in build/web/index.wasm build/web/index.js build/web/index.worker.js build/web/index.data \
    build/web/index.html; do
    total=$((total + $(gzip -9 -c "$f" | wc -c)))
done
echo "# download, gzip-compressed: $((total / 1024)) KiB (wasm, script, worker, data, page)"
NODE_PATH="$work/node_modules" node tests/web/browser_test.js "$url" "$native"
