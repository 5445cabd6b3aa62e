#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The browser build and its tests:
#   scripts/check-web.sh [JOBS]
# builds the web preset (the site and the single-file page), then drives the
# real page in headless Chromium (tests/web/page_test.js, with axe-core from
# npm), in headless Firefox ESR (tests/web/firefox_test.js, through
# puppeteer-core from npm) and in WebKitGTK's MiniBrowser under Xvfb
# (tests/web/webkit_test.js, W3C WebDriver), and prints the site's size as it
# travels (gzip). The same answers in WebAssembly under node are
# scripts/check-cross.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
build=build/web

echo "== web build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

echo "== the page in headless Chromium"
# npm installs beside package.json: a copy in the build folder keeps the checkout clean.
mkdir -p "$build/npm"
cp tests/web/package.json tests/web/package-lock.json "$build/npm/"
(cd "$build/npm" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
rm -rf "$build/screenshots"
node tests/web/page_test.js "$build" "$build/screenshots" "$build/npm/node_modules/axe-core/axe.min.js"

echo "== the page in headless Firefox ESR"
node tests/web/firefox_test.js "$build" "$build/screenshots" "$build/npm/node_modules/puppeteer-core"

echo "== the page in WebKitGTK, on a private X display"
. scripts/xsession.sh
rm -rf "$build/x" && mkdir -p "$build/x"
start_x_session "$build/x"
trap stop_x_session EXIT
node tests/web/webkit_test.js "$build" "$build/screenshots"
stop_x_session
trap - EXIT

echo "== size as transferred (gzip -9)"
total=0
for f in "$build"/site/*; do
  size=$(gzip -9c "$f" | wc -c)
  total=$((total + size))
  printf '%8d  %s\n' "$size" "${f#"$build"/}"
done
printf '%8d  site in all; ruxamo.html %d\n' "$total" "$(gzip -9c "$build/ruxamo.html" | wc -c)"
