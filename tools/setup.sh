#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# only those that are missing, as root or through sudo.
set -euo pipefail

packages=(
    cmake g++ g++-multilib binutils pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libsdl2-dev
    clang clang-format libclang-rt-14-dev
    xvfb xdotool imagemagick dosbox
    desktop-file-utils dpkg-dev
)

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: this is not a Debian system; install these by hand: ${packages[*]}"
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and there is no sudo to install them: ${missing[*]}"
    exit 1
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
