#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON
cmake --build build/test
# arRPC, the real peer of the presence tests, into a folder of this run; without the npm registry
# those tests say so and are skipped.
arrpc_dir="$(mktemp -d)"
trap 'rm -rf "$arrpc_dir"' EXIT
if command -v npm >/dev/null &&
    timeout 180 npm install --prefix "$arrpc_dir" --no-audit --no-fund --no-save --silent arrpc@3.5.0 \
        >"$arrpc_dir/npm.log" 2>&1; then
    export ZENTREL_ARRPC_DIR="$arrpc_dir"
else
    echo "arRPC could not be installed with npm: the presence tests against it will be skipped"
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# Every shipped level loads, solves within its budget and its recorded solution solves it.
build/test/zentrel check-levels
# Generated levels: a few of each band, each proven by check-levels' checks of a generated level.
generated="$(mktemp -d)"
for band in easy medium hard; do
    build/test/zentrel generate --difficulty "$band" --count 4 --out "$generated" >/dev/null
done
build/test/zentrel check-levels --generated "$generated"
rm -rf "$generated"
# The installed game: its desktop files are valid and it runs from elsewhere on its own data.
prefix="$(mktemp -d)"
trap 'rm -rf "$arrpc_dir" "$prefix"' EXIT
cmake --install build/test --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
(cd / && env -u ZENTREL_ASSETS "$prefix/bin/zentrel" screenshot --level 1 --out "$prefix/shot.png")
# The web page: built by Debian's emscripten (installed when missing) against the libraries built
# from Debian's sources, kept between runs in the cache folder, then played in Debian's chromium;
# without the npm registry the browser test says so and is skipped.
ZENTREL_WEB_CACHE="${ZENTREL_WEB_CACHE:-$HOME/.cache/zentrel-webdeps}" ZENTREL_WEB_JOBS="$(nproc)" \
    bash scripts/web.sh
bash tests/web/run.sh build/test/zentrel
# The game itself plays every input sequence within the budget of every triangle level and of a
# fixed sample of the others, and must agree with the solver on each.
build/test/zentrel check-levels --exhaustive --sample
# Every reader of outside data takes 20 s of fuzzing; any finding fails the run.
bash scripts/fuzz.sh 20
