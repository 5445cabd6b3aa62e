#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Start-up benchmark in the browser: the site's page against the floor page
# (floor.html: the same menu bar and fourteen controls, nothing else), in
# headless Chromium, alternating the two over RUNS first visits (web.js).
#   bench/startup/web.sh [WEB_BUILD_DIR] [RUNS] [phone]     (defaults: build/web 20)
# (phone: both pages on a phone's screen, 360 x 740 at device scale 3, touch)
# Prints min/median/max and the ratio of the medians to the floor's, then the
# site's size as it travels (gzip -9).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/startup/report.sh
. bench/startup/report.sh

build=${1:-build/web}
runs=${2:-20}
view=${3:-}
[ -z "$view" ] || [ "$view" = phone ] || { echo "web.sh: the view is phone or nothing" >&2; exit 2; }
[ -f "$build/site/index.html" ] || { echo "web.sh: build $build first (cmake --preset web)" >&2; exit 2; }
[ "$runs" -ge 1 ] 2>/dev/null || { echo "web.sh: RUNS must be a positive number" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

node bench/startup/web.js "$build/site" bench/startup/floor.html "$runs" "$tmp" ${view:+"$view"}
echo "start-up of $build/site against bench/startup/floor.html, $runs alternated first visits each, headless Chromium${view:+, on a phone screen}"
report_rows "$tmp" "usable_ms:to usable window (ms)" "shown_ms:to its first frame (ms)" "paint_ms:to first paint (ms)" "load_ms:to load event (ms)" \
           "bytes:transferred (bytes)"
echo "gzip -9 of each file: floor.html $(gzip -9c bench/startup/floor.html | wc -c)"
total=0
for f in "$build"/site/*; do
  total=$((total + $(gzip -9c "$f" | wc -c)))
done
echo "site in all: $total bytes; ruxamo.html $(gzip -9c "$build/ruxamo.html" | wc -c) bytes"
