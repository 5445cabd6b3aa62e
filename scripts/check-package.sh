#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Checks what a user gets: the install layout of `cmake --install`, the desktop
# entry, AppStream metainfo and man pages against their validators, the Debian
# package built by dpkg-buildpackage (lintian, hardening, a second build giving
# the same bytes), and the packaged program showing its window under Xvfb.
#   scripts/check-package.sh [BUILD_DIR]    (default build/release, already built)
#   scripts/check-package.sh --qt-abi DEB   (only the tie to Qt's private ABI, on
#                                            the Qt installed here)
# The packages are built from a copy of the checkout in a temporary folder, so
# nothing lands beside it; they are left in BUILD_DIR/package.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xsession.sh

# The package that ships Qt's library NAME (Core, Gui...) on this machine.
qt_package() {
  local lib
  lib=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libQt6$1.so.6
  dpkg -S "$lib" | sed 's/[:,].*//'
}

# deb: it holds to the exact Qt installed here, through the private ABI that
# Qt's base library provides (qt6-base-abi on Debian 12, qt6-base-private-abi
# from 13 on) at that Qt's version.
check_qt_abi() {
  local deb=$1 core abi qt depends
  core=$(qt_package Core)
  abi=$(dpkg-query -W -f '${Provides}\n' "$core" | tr ',' '\n' | sed -n 's/^ *\([a-z0-9.+-]*-abi (= [^)]*)\)$/\1/p')
  [ "$(wc -l <<<"$abi")" -eq 1 ] && [ -n "$abi" ] ||
    { echo "check-package: $core provides no single private ABI: '$abi'" >&2; return 1; }
  qt=$(qmake6 -query QT_VERSION)
  [[ $abi == *"(= $qt)" ]] ||
    { echo "check-package: $core provides $abi, not at Qt $qt" >&2; return 1; }
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ ", $depends," == *", $abi,"* ]] ||
    { echo "check-package: $(basename "$deb") does not hold to $abi (Depends: $depends)" >&2; return 1; }
  echo "   $(basename "$deb") holds to $abi, provided by $core"
}

if [ "${1:-}" = --qt-abi ]; then
  check_qt_abi "$2"
  exit
fi

build=${1:-build/release}
id=fr.ruxamo.ruxamo
installed=(
  bin/ruxamo
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
)
man_pages=(share/man/man1/ruxamo.1 share/man/fr/man1/ruxamo.1)

tmp=$(mktemp -d)
app_pid=""
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  stop_x_session
  rm -rf "$tmp"
}
trap cleanup EXIT
fail_prefix="check-package:"

# appstreamcli_strict validate|validate-tree PATH: appstreamcli's strict check,
# its report in $tmp/as.log. AppStream 1.0 names the developer in <developer>;
# older validators (Debian 12's 0.16) do not know that tag yet, and may say
# only that.
appstreamcli_strict() {
  appstreamcli "$@" --no-net --strict >"$tmp/as.log" && return 0
  dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" lt 1.0 &&
    [ "$(grep -E '^ *[EWI]: ' "$tmp/as.log" | sed 's/^ *[EWI]: [^:]*:[0-9]*: //')" = "unknown-tag developer" ]
}

# prefix: every file in place, and the files themselves valid.
check_tree() {
  local prefix=$1 f page
  for f in "${installed[@]}"; do
    [ -f "$prefix/$f" ] || fail "$prefix/$f is missing"
  done
  [ -x "$prefix/bin/ruxamo" ] || fail "$prefix/bin/ruxamo is not executable"
  file -b "$prefix/share/icons/hicolor/32x32/apps/$id.png" | grep -q '^PNG image data, 32 x 32,' ||
    fail "the hicolor 32x32 icon is not a 32 x 32 PNG"
  file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"
  grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry does not name the installed icon"
  # The program's X11 class and Wayland app id are the entry's name (e2e.window
  # and e2e.wayland check the running window's).
  grep -qx "StartupWMClass=$id" "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry's StartupWMClass is not $id"
  # Warnings and hints count too: the entry must be clean.
  desktop-file-validate "$prefix/share/applications/$id.desktop" >"$tmp/dfv.log" 2>&1 && ! [ -s "$tmp/dfv.log" ] ||
    { cat "$tmp/dfv.log" >&2; fail "desktop-file-validate found problems"; }
  appstreamcli_strict validate "$prefix/share/metainfo/$id.metainfo.xml" ||
    { cat "$tmp/as.log" >&2; fail "appstreamcli validate failed"; }
  appstream-util validate --nonet "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" ||
    { cat "$tmp/as.log" >&2; fail "appstream-util validate failed"; }
  # The package compresses the man pages; groff's warnings count as faults.
  for f in "${man_pages[@]}"; do
    page=$prefix/$f
    [ -f "$page" ] || page=$page.gz
    [ -f "$page" ] || fail "$prefix/$f is missing"
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
      >/dev/null 2>"$tmp/man.log" || { cat "$tmp/man.log" >&2; fail "man cannot format $page"; }
    ! [ -s "$tmp/man.log" ] || { cat "$tmp/man.log" >&2; fail "groff warns about $page"; }
  done
}

# dest: the checkout's files as they are now, committed or not, without the
# build folders that .gitignore names.
copy_checkout() {
  mkdir -p "$1"
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$1"
}

# Control-flow protection (-fcf-protection) is not among Debian 12's
# hardening=+all flags: not asked for here. Debian 13's hardening-check also
# asks for branch protection, an AArch64 feature, on every architecture.
hardening_skips=(--nocfprotection)
if [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then
  hardening_skips+=(--nobranchprotection)
fi
hardened() {
  hardening-check "${hardening_skips[@]}" "$1" >"$tmp/hardening.log" 2>&1 ||
    { cat "$tmp/hardening.log" >&2; fail "$1 lacks a hardening feature"; }
}

echo "-- cmake --install"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix"
hardened "$tmp/prefix/bin/ruxamo"

version=$(dpkg-parsechangelog -S Version)
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "${version%-*}" = "$project_version" ] ||
  fail "debian/changelog is at $version, the project at $project_version"
author_email=$(sed -n 's/^RUXAMO_AUTHOR_EMAIL:STRING=//p' "$build/CMakeCache.txt")
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
[[ $maintainer == *"<$author_email>" ]] ||
  fail "debian/control's Maintainer ($maintainer) is not RUXAMO_AUTHOR_EMAIL ($author_email)"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
debs=("ruxamo_${version}_$arch.deb" "ruxamo-dbgsym_${version}_$arch.deb")

echo "-- dpkg-buildpackage -us -uc -b"
copy_checkout "$tmp/first/ruxamo"
(cd "$tmp/first/ruxamo" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$tmp/first.log" 2>&1 ||
  { tail -n 60 "$tmp/first.log" >&2; fail "dpkg-buildpackage failed (the tests run in it)"; }
grep -E '^[0-9]+% tests passed' "$tmp/first.log" | sed 's/^/   /' ||
  fail "the package build ran no tests (is nocheck in DEB_BUILD_OPTIONS?)"
for f in "${debs[@]}"; do [ -f "$tmp/first/$f" ] || fail "dpkg-buildpackage made no $f"; done
deb=$tmp/first/${debs[0]}
rm -rf "$build/package"
mkdir -p "$build/package"
cp "$tmp/first"/*.deb "$tmp/first"/*.changes "$tmp/first"/*.buildinfo "$build/package/"

echo "-- lintian --pedantic: no error, no warning"
lintian_ok=true
lintian --pedantic --display-info --fail-on error,warning "$tmp/first"/*.changes >"$tmp/lintian.log" 2>&1 ||
  lintian_ok=false
grep -v '^running with root privileges' "$tmp/lintian.log" | sed 's/^/   /' || true
$lintian_ok || fail "lintian reports errors or warnings (above)"

echo "-- the package's contents"
dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root/usr"
appstreamcli_strict validate-tree "$tmp/root" ||
  { cat "$tmp/as.log" >&2; fail "appstreamcli validate-tree failed"; }
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 "$(qt_package Core)" qt6-qpa-plugins qt6-translations-l10n; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p (Depends: $depends)"
done
echo "   $(basename "$deb"): Depends: $depends"
check_qt_abi "$deb" || fail "the package does not hold to the Qt it was built with"

echo "-- hardening-check"
hardened "$tmp/root/usr/bin/ruxamo"
sed 's/^/   /' "$tmp/hardening.log"

# Another path and time, and no tests (they do not change what is packaged).
echo "-- a second build elsewhere gives the same bytes"
copy_checkout "$tmp/second/elsewhere/ruxamo-$version"
(cd "$tmp/second/elsewhere/ruxamo-$version" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j"$(nproc)") \
  >"$tmp/second.log" 2>&1 || { tail -n 60 "$tmp/second.log" >&2; fail "the second dpkg-buildpackage failed"; }
for f in "${debs[@]}"; do
  cmp -s "$tmp/first/$f" "$tmp/second/elsewhere/$f" || fail "two builds of $f differ"
  echo "   $f: $(sha256sum <"$tmp/first/$f" | cut -c1-16)… both times"
done

echo "-- the packaged program shows its window"
start_x_session "$tmp"
"$tmp/root/usr/bin/ruxamo" </dev/null >"$tmp/app.log" 2>&1 &
app_pid=$!
wid=$(find_window 30 --all --onlyvisible --pid "$app_pid" --name '^Programme RUXAMO$') ||
  { cat "$tmp/app.log" >&2; fail "no window \"Programme RUXAMO\" within 30 s"; }
echo "   window $wid: $(xdotool getwindowname "$wid")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "-- package checks passed; the packages are in $build/package"
