#!/usr/bin/env bash
# Start-up benchmark: RUXAMO against the floor program, under a private Xvfb
# with openbox, alternating the two over RUNS runs (after one warm-up each).
#   bench/startup/run.sh [BUILD_DIR] [RUNS]     (defaults: build/release 15)
# Prints min/median/max of exec-to-painted time, VmRSS, PSS and anonymous
# memory, and the ratio of the medians to the floor's.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
runs=${2:-15}
probe=$build/bench/startup/startup_probe
floor=$build/bench/startup/ruxamo_floor
program=$build/ruxamo
for f in "$probe" "$floor" "$program"; do
  [ -x "$f" ] || { echo "run.sh: $f is missing: build $build first (RUXAMO_BUILD_BENCH=ON)" >&2; exit 2; }
done
[ "$runs" -ge 1 ] 2>/dev/null || { echo "run.sh: RUNS must be a positive number" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "run.sh: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/display")"

# Programs see the same quiet, private session; openbox gets an empty home.
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
HOME=$tmp openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "run.sh: openbox did not start" >&2; cat "$tmp/openbox.log" >&2; exit 1; }

measure() { # name binary
  "$probe" -t 60 "$2" 2>>"$tmp/$1.err" >>"$tmp/$1.txt" ||
    { echo "run.sh: the probe failed on $2" >&2; cat "$tmp/$1.err" >&2; exit 1; }
}

# One warm-up each (page cache, font cache), then alternated runs.
"$probe" -t 60 "$floor" >/dev/null 2>&1 || true
"$probe" -t 60 "$program" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  measure floor "$floor"
  measure ruxamo "$program"
done

# column name: the values of key=... for one program, sorted.
column() { grep -o "$2=[-0-9.]*" "$tmp/$1.txt" | cut -d= -f2 | sort -g; }
stats() { # name key -> "min median max"
  column "$1" "$2" | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print v[1], m, v[NR] }'
}

echo "start-up of $program against the floor, $runs alternated runs each, under Xvfb + openbox"
printf '%-24s %26s    %26s    %s\n' "" "floor: min median max" "ruxamo: min median max" "ruxamo/floor"
for row in "paint_ms:exec to painted (ms)" "map_ms:exec to viewable (ms)" \
           "rss_kib:VmRSS (KiB)" "pss_kib:PSS (KiB)" "anon_kib:Anonymous (KiB)"; do
  key=${row%%:*} title=${row#*:}
  read -r fmin fmed fmax < <(stats floor "$key")
  read -r rmin rmed rmax < <(stats ruxamo "$key")
  printf '%-24s %8s %8s %8s    %8s %8s %8s    %s\n' "$title" "$fmin" "$fmed" "$fmax" "$rmin" "$rmed" "$rmax" \
    "$(awk -v a="$rmed" -v b="$fmed" 'BEGIN { printf "%.2f", a / b }')"
done
if [ -s "$tmp/ruxamo.err" ] || [ -s "$tmp/floor.err" ]; then
  echo "standard error of the runs:"
  sort "$tmp"/*.err | uniq -c | head -20
fi
