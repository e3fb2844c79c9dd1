#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, skipping what is already there.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
          nlohmann-json3-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
          libx11-dev xvfb xauth desktop-file-utils appstream
          twm xfonts-base openbox)  # window managers the full-screen tests switch under
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The presence tests run arRPC, a desktop chat client's local server, on Node: wanted, not needed.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "Installing: nodejs npm (for the presence tests)"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends nodejs npm; } ||
        echo "nodejs/npm could not be installed: the presence tests against arRPC will be skipped"
fi
