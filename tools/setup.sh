#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# only those that are missing, as root or through sudo.
set -euo pipefail

packages=(
    cmake g++ g++-multilib binutils pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libsdl2-dev
    clang clang-format libclang-rt-14-dev
    xvfb xdotool x11-utils imagemagick dosbox mtools dosfstools tidy
    emscripten terser zopfli chromium firefox-esr nodejs python3
    desktop-file-utils dpkg-dev
    lintian appstream devscripts man-db groff-base
    retroarch libretro-core-info dbus-bin dbus-daemon
)

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: this is not a Debian system; install these by hand: ${packages[*]}"
    exit 0
fi

# The browser tests' npm modules (puppeteer-core, which uses the system's
# Chromium, so no browser is downloaded, and axe-core), as tests/web's
# package-lock.json pins them: installed again whenever the lock file has
# changed since the last install or a module it names is missing.
install_web_test_dependency() {
    local dir stamp lock
    dir="$(dirname "$0")/../tests/web"
    stamp="$dir/node_modules/.zandrex-lock.sha256"
    [ -f "$dir/package-lock.json" ] && command -v npm >/dev/null 2>&1 || return 0
    lock=$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)
    if [ -d "$dir/node_modules/puppeteer-core" ] && [ -d "$dir/node_modules/axe-core" ] &&
        [ "$(cat "$stamp" 2>/dev/null)" = "$lock" ]; then
        return 0
    fi
    echo "setup: installing the browser tests' npm modules in tests/web"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund) &&
        echo "$lock" >"$stamp"
}
trap install_web_test_dependency EXIT

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
# npm for the browser test's driver; some builds of nodejs bring their own.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi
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
