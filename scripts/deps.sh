#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Installs, from Debian 12, everything the build, the program and the tests need.
# Quiet and quick when all is there already.
set -euo pipefail

packages=(
  build-essential cmake pkgconf git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n qt6-qpa-plugins libgl-dev
  clang-14 libclang-rt-14-dev valgrind
  xvfb openbox xdotool xclip x11-utils libx11-dev libxdamage-dev imagemagick fonts-dejavu-core
  xdg-utils
  desktop-file-utils appstream dpkg-dev file
  # Screen readers: Qt's bridge internals, the AT-SPI bus, a real AT-SPI client.
  qt6-base-private-dev at-spi2-core dbus-daemon python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
