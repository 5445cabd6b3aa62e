#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The browser build and its tests:
#   scripts/check-web.sh [JOBS]
# builds the web preset (the site and the single-file page), then drives the
# real page in three browsers side by side: headless Chromium
# (tests/web/page_test.js, with axe-core from npm), headless Firefox ESR
# (tests/web/firefox_test.js, through puppeteer-core from npm) and WebKitGTK's
# MiniBrowser under Xvfb (tests/web/webkit_test.js, W3C WebDriver); then
# prints the site's size as it travels (gzip). The same answers in
# WebAssembly under node are scripts/check-cross.sh's; here a few hundred of
# those cases that a person can type are typed into the page in each browser,
# and what the window shows must be what the desktop program shows.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
build=build/web

echo "== web build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

echo "== what the desktop program shows for the typable cases"
cmake -S tests/same_answers/native -B build/web-native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/web-native -j "$jobs" >/dev/null
python3 tests/same_answers/generate.py 300 --typable >"$build/typable.bin"
build/web-native/same_answers_driver <"$build/typable.bin" >"$build/typable.out"
# The four texts of each case and the window's part of its line, for the page
# tests; a box's text may take several lines.
python3 - "$build/typable.bin" "$build/typable.out" "$build/answers.json" <<'EOF'
import json, re, struct, sys
data = open(sys.argv[1], "rb").read()
cases, at = [], 0
while at < len(data):
    case = []
    for _ in range(4):
        (n,) = struct.unpack_from("<H", data, at)
        case.append(data[at + 2:at + 2 + n].decode())
        at += 2 + n
    cases.append(case)
lines = re.split(r"(?m)^(?=\d+ \| )", open(sys.argv[2], encoding="utf-8", newline="").read())[1:]
expected = [line.removesuffix("\n").split(" || ", 2)[2] for line in lines]
assert len(expected) == len(cases)
json.dump({"cases": cases, "expected": expected}, open(sys.argv[3], "w"), ensure_ascii=False)
EOF

# npm installs beside package.json: a copy in the build folder keeps the checkout clean.
mkdir -p "$build/npm"
cp tests/web/package.json tests/web/package-lock.json "$build/npm/"
(cd "$build/npm" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
rm -rf "$build/screenshots" "$build/x" && mkdir -p "$build/x"

# The three browsers side by side, each with its own log: each waits on its
# browser more than on the cores. WebKit on a private X display.
. scripts/xsession.sh
start_x_session "$build/x"
trap stop_x_session EXIT
node tests/web/page_test.js "$build" "$build/screenshots" "$build/npm/node_modules/axe-core/axe.min.js" \
  "$build/answers.json" >"$build/chromium.log" 2>&1 &
chromium=$!
node tests/web/firefox_test.js "$build" "$build/screenshots" "$build/npm/node_modules/puppeteer-core" \
  "$build/answers.json" >"$build/firefox.log" 2>&1 &
firefox=$!
node tests/web/webkit_test.js "$build" "$build/screenshots" "$build/answers.json" >"$build/webkit.log" 2>&1 &
webkit=$!
failed=()
for browser in "headless Chromium:chromium" "headless Firefox ESR:firefox" "WebKitGTK:webkit"; do
  name=${browser#*:}
  s=0
  wait "${!name}" || s=$?
  echo "== the page in ${browser%:*}"
  cat "$build/$name.log"
  [ "$s" -eq 0 ] || failed+=("$name")
done
stop_x_session
trap - EXIT
[ ${#failed[@]} -eq 0 ] || { echo "check-web: the page tests failed in: ${failed[*]} (logs in $build/)"; exit 1; }

echo "== size as transferred (gzip -9)"
total=0
for f in "$build"/site/*; do
  size=$(gzip -9c "$f" | wc -c)
  total=$((total + size))
  printf '%8d  %s\n' "$size" "${f#"$build"/}"
done
printf '%8d  site in all; ruxamo.html %d\n' "$total" "$(gzip -9c "$build/ruxamo.html" | wc -c)"
