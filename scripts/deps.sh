#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Installs, from Debian 12 or 13, everything the build, the program and the tests need:
# the build's own dependencies are debian/control's Build-Depends; the list
# below is what only the tests, benchmarks and checks use.
# Quiet and quick when all is there already.
set -euo pipefail

packages=(
  git clang-format
  libbenchmark-dev
  qt6-translations-l10n qt6-qpa-plugins
  # The release's own clang (14 on Debian 12, 19 on 13), for the fuzz targets.
  clang libclang-rt-dev valgrind
  xvfb openbox xdotool xclip x11-utils libx11-dev libxdamage-dev imagemagick
  xdg-utils
  # The window on Wayland: a headless compositor, its screenshots and clipboard;
  # GNOME's icons, which Qt's GNOME-style decorations (Qt 6.8 on) draw.
  qt6-wayland sway grim wl-clipboard adwaita-icon-theme
  desktop-file-utils appstream appstream-util dpkg-dev devscripts lintian file
  # Clean chroots of Debian 12 and 13 for the package's builds.
  debootstrap
  # Screen readers: the AT-SPI bus and a real AT-SPI client.
  at-spi2-core dbus-daemon python3-pyatspi
  # The Windows build, its resources and packages, and its tests under Wine in French.
  g++-mingw-w64-x86-64-posix googletest python3 librsvg2-bin nsis wixl msitools zip unzip
  wine wine64 fonts-wine locales
  # The core and the window module on other CPUs, static, under qemu-user, and
  # in WebAssembly under node (scripts/check-cross.sh).
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
  g++-powerpc64le-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu
  qemu-user-static emscripten nodejs
  # Loaded by Wine's X11 driver at run time, only recommended by its package.
  libxcursor1 libxi6 libxrandr2 libxrender1 libxinerama1 libxcomposite1 libxfixes3
  # The browser build and its tests (emscripten and node above): emscripten's
  # parser for node, the page's icons, headless Chromium and Firefox ESR,
  # WebKitGTK's WebDriver (its MiniBrowser comes with the library).
  node-acorn librsvg2-bin chromium firefox-esr webkit2gtk-driver
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=false
# Another apt run (a second checkout's tests, say) holds the lock for a while.
apt_get() {
  $updated || $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
  updated=true
  $SUDO apt-get -o DPkg::Lock::Timeout=900 "$@"
}

# npm, for axe-core: Debian's, unless the machine's node brings its own.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
# dpkg-checkbuilddeps comes with dpkg-dev, above.
cd "$(dirname "$0")/.."
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the Build-Depends of debian/control"
  apt_get build-dep -y -q --no-install-recommends ./
fi
# Wine follows LANG: the Windows tests run in French.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  echo "Generating the locale fr_FR.UTF-8"
  $SUDO sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
