#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Checks what a user gets: the install layout of `cmake --install`, the desktop
# entry and AppStream metainfo against their validators, the Debian package made
# by CPack, and the packaged program showing its window under Xvfb.
#   scripts/check-package.sh [BUILD_DIR]    (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xsession.sh

build=${1:-build/release}
id=fr.ruxamo.ruxamo
installed=(
  bin/ruxamo
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
)

tmp=$(mktemp -d)
app_pid=""
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  stop_x_session
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

# prefix: every file in place, and the files themselves valid.
check_tree() {
  local prefix=$1 f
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
  # Warnings and hints count too: the entry must be clean.
  desktop-file-validate "$prefix/share/applications/$id.desktop" >"$tmp/dfv.log" 2>&1 && ! [ -s "$tmp/dfv.log" ] ||
    { cat "$tmp/dfv.log" >&2; fail "desktop-file-validate found problems"; }
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" ||
    { cat "$tmp/as.log" >&2; fail "appstreamcli validate failed"; }
}

echo "-- cmake --install"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix"

echo "-- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$tmp/cpack") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p (Depends: $depends)"
done
echo "   $(basename "$deb"): Depends: $depends"

echo "-- the package unpacked into a throw-away root"
dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root/usr"
appstreamcli validate-tree --no-net --strict "$tmp/root" >"$tmp/as.log" ||
  { cat "$tmp/as.log" >&2; fail "appstreamcli validate-tree failed"; }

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
echo "-- package checks passed"
