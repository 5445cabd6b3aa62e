#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The Windows program as Debian 13's toolchain builds it: MinGW-w64 with GCC 14
# and binutils 2.44 (whose read-only .idata broke delay-load stubs), its ctest
# and its end-to-end test under Debian 13's Wine 10, in a trixie chroot made
# from nothing (debootstrap minbase) and removed on every way out.
#   scripts/check-windows-trixie.sh [JOBS [OUTPUT_DIR]]
# (defaults: 2, build/windows-trixie). Runs as root. Screenshots and the log
# stay in OUTPUT_DIR. RUXAMO_DEBIAN_MIRROR and RUXAMO_DEBIAN_SECURITY_MIRROR
# choose the mirrors. By hand, RUXAMO_TRIXIE_ROOT=DIR keeps the chroot in DIR
# and uses it again next time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
out=${2:-build/windows-trixie}
mirror=${RUXAMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${RUXAMO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
[ "$(id -u)" -eq 0 ] || { echo "check-windows-trixie: run as root (chroot, mount)" >&2; exit 1; }

mkdir -p "$out"
out=$(realpath "$out")
keep=${RUXAMO_TRIXIE_ROOT:-}
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    root=$(realpath "$keep")
else
    root=$(mktemp -d /var/tmp/ruxamo-windows-trixie.XXXXXX)
fi

. scripts/chroot.sh
# A root kept by hand stays, released.
cleanup() { if [ -n "$keep" ]; then release_root "$root"; else remove_root "$root"; fi; }
trap cleanup EXIT
trap 'exit 130' INT TERM

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
t0=$SECONDS
step() { echo "== trixie: $* ($((SECONDS - t0)) s)"; }

if [ -x "$root/usr/bin/x86_64-w64-mingw32-g++-posix" ]; then
    step "the kept chroot $root"
else
    step "debootstrap --variant=minbase trixie"
    debootstrap --variant=minbase trixie "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
        { tail -n 30 "$out/debootstrap.log"; exit 1; }
    {
        echo "deb $mirror trixie main"
        echo "deb $mirror trixie-updates main"
        echo "deb $security trixie-security main"
    } >"$root/etc/apt/sources.list"
    echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/90norecommends"
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/90unsafe-io"

    step "the Windows toolchain, Wine and the X session's tools"
    in_root apt-get update -q >"$out/apt.log" 2>&1
    in_root apt-get install -y -q --no-install-recommends \
        cmake make g++ g++-mingw-w64-x86-64-posix googletest python3 librsvg2-bin nsis wixl msitools \
        zip unzip \
        wine wine64 fonts-wine locales xvfb openbox xdotool xclip x11-utils imagemagick xdg-utils \
        libxcursor1 libxi6 libxrandr2 libxrender1 libxinerama1 libxcomposite1 libxfixes3 \
        >>"$out/apt.log" 2>&1 || { tail -n 30 "$out/apt.log"; exit 1; }
    echo 'fr_FR.UTF-8 UTF-8' >"$root/etc/locale.gen"
    in_root locale-gen >/dev/null
fi
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
mountpoint -q "$root/dev/pts" || mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mountpoint -q "$root/dev/shm" || mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
echo "$(in_root x86_64-w64-mingw32-g++-posix --version | head -n1); $(in_root x86_64-w64-mingw32-ld --version | head -n1); $(in_root wine --version 2>/dev/null)"

# The checkout's files as they are now, committed or not, without build folders.
rm -rf "$root/src"
mkdir -p "$root/src"
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$root/src"

step "Windows build"
in_root bash -c "cd /src && cmake --preset windows >/dev/null && cmake --build --preset windows -j $jobs" \
    >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }
echo "ruxamo.exe: $(stat -c %s "$root/src/build/windows/ruxamo.exe") bytes"

step "Windows tests under Wine 10"
in_root bash -c "cd /src && bash tests/wine/wine.sh ctest --preset windows -j $jobs" >"$out/ctest.log" 2>&1 ||
    { tail -n 60 "$out/ctest.log"; exit 1; }
grep -E '^[0-9]+% tests passed' "$out/ctest.log"

step "the Windows window end to end, under Wine 10"
status=0
in_root bash -c "cd /src && bash tests/win32/e2e.sh build/windows /src/shots" >"$out/e2e.log" 2>&1 || status=$?
cp "$root"/src/shots/*.png "$out/" 2>/dev/null || true
grep -E '^(ok|FAIL)' "$out/e2e.log" || true
[ "$status" -eq 0 ] || { tail -n 30 "$out/e2e.log"; exit 1; }
step "passed"
