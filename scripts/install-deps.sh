#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, skipping those already there.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxcb-xkb-dev libpng-dev
    xvfb xauth
    fonts-dejavu-core  # DejaVu Sans Mono, the grid boxes' font of last resort
    python3 time
    desktop-file-utils appstream shared-mime-info file dpkg-dev
)
# The test and benchmark frameworks; the program alone (make run) builds without them. The tests run
# with fonts-noto-mono as a desktop has it: its family is monospace to fontconfig, not to Qt.
[ "${WITH_TESTS:-1}" = 1 ] && packages+=(libgtest-dev libgmock-dev libbenchmark-dev libxcb-xtest0-dev fonts-noto-mono
                                        openbox xdotool x11-utils)
[ "${WITH_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
# The formatter the tree is kept in: Debian 12's clang-format.
[ "${WITH_FORMAT:-0}" = 1 ] && packages+=(clang-format)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
