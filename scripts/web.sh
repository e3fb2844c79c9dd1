#!/usr/bin/env bash
# The game as a web page: `bash scripts/web.sh` sets up what is missing (Debian's emscripten, the
# libraries' Debian sources and their wasm builds, all kept under build/) and builds build/web/;
# `bash scripts/web.sh serve [PORT]` serves that folder on 127.0.0.1 with the headers that threads
# need. Everything is built offline: emscripten's ports would download at build time.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# The libraries' sources and builds: build/webdeps unless ZENTREL_WEB_CACHE names a folder kept
# between clones (CI's). ZENTREL_WEB_JOBS: compile jobs, 3 unless told.
deps="${ZENTREL_WEB_CACHE:-$root/build/webdeps}"
prefix="$deps/prefix"
out="$root/build/web"
jobs="${ZENTREL_WEB_JOBS:-3}"
export NODE_PATH=/usr/share/nodejs

if [ "${1:-}" = "serve" ]; then
    [ -f "$out/index.html" ] || { echo "no page in $out: run bash scripts/web.sh first"; exit 1; }
    exec python3 "$root/web/serve.py" "$out" "${2:-8032}"
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in emscripten dpkg-dev cmake ninja-build make python3 nlohmann-json3-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The libraries come from Debian's own sources, built for wasm with the same flags as the game.
# The stamp names the flags: a change of them builds the set again.
cflags="-O2 -pthread"
stamp="$prefix/.built-$(echo "$cflags v1" | md5sum | cut -c1-8)"
if [ ! -f "$stamp" ]; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; then
        echo "Adding Debian's source entries"
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee /etc/apt/sources.list.d/zentrel-deb-src.sources >/dev/null
        $sudo apt-get update -qq
    fi
    mkdir -p "$deps/src"
    (
        cd "$deps/src"
        for pkg in libsdl2 libsdl2-mixer libsdl2-ttf freetype zlib libpng1.6; do
            ls -d "$pkg"-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq "$pkg" >/dev/null
        done
    )
    src() { ls -d "$deps/src/$1"-[0-9]*/ | head -1; }
    rm -rf "$prefix" "$deps/obj"
    mkdir -p "$prefix" "$deps/obj"
    ecmake() { # name source-dir cmake-args...
        local name="$1" dir="$2"
        shift 2
        echo "Building $name for the web"
        emcmake cmake -S "$dir" -B "$deps/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
            >"$deps/obj/$name.log" 2>&1 || { tail -30 "$deps/obj/$name.log"; exit 1; }
        cmake --build "$deps/obj/$name" -j $jobs >>"$deps/obj/$name.log" 2>&1 &&
            cmake --install "$deps/obj/$name" >>"$deps/obj/$name.log" 2>&1 ||
            { tail -30 "$deps/obj/$name.log"; exit 1; }
    }
    # zlib's CMake fails on Debian's tree; its own configure does not.
    echo "Building zlib for the web"
    rm -rf "$deps/obj/zlib" && cp -r "$(src zlib)" "$deps/obj/zlib"
    (cd "$deps/obj/zlib" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j $jobs install) >"$deps/obj/zlib.log" 2>&1 || { tail -30 "$deps/obj/zlib.log"; exit 1; }
    zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
    ecmake libpng "$(src libpng1.6)" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
    # With zlib required, freetype links ours instead of carrying its own copy.
    ecmake freetype "$(src freetype)" "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    ecmake sdl2 "$(src libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_PTHREADS=ON
    ecmake sdl2-mixer "$(src libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_DEPS_SHARED=OFF
    ecmake sdl2-ttf "$(src libsdl2-ttf)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
    # The JSON library is headers only: the system's copy serves the wasm build too.
    mkdir -p "$prefix/include" && cp -r /usr/include/nlohmann "$prefix/include/"
    touch "$stamp"
fi

echo "Building the game for the web"
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZENTREL_TESTS=OFF -DZENTREL_BENCH=OFF -DZENTREL_WEB_PREFIX="$prefix" \
    -DZENTREL_WEB_OUT="$out" >"$deps/game-configure.log" 2>&1 ||
    { tail -30 "$deps/game-configure.log"; exit 1; }
cmake --build "$root/build/web-cmake" -j $jobs
echo "Built $out/index.html"
