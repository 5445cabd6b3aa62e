#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Sets up a fresh Debian 12 or 13 machine, builds, and starts RUXAMO.
#   scripts/run.sh                     the window on this desktop (Wayland or X11)
#   scripts/run.sh --screenshot FILE   no display needed: runs it under Xvfb and
#                                      writes a PNG of the window to FILE
# The program ends with exit status 1 on every way out; so does this script.
set -euo pipefail

usage() {
    echo "usage: scripts/run.sh [--screenshot FILE.png]" >&2
    exit 2
}
shot=
case $# in
0) ;;
2) [ "$1" = --screenshot ] || usage
   shot=$(realpath -m -- "$2") ;;
*) usage ;;
esac

cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
program=$PWD/build/release/ruxamo

if [ -z "$shot" ]; then
    # Qt takes Wayland when the session has it, else X11 (Xwayland included).
    if [ -z "${WAYLAND_DISPLAY:-}" ] && { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
        echo "No Wayland or X display to show the window on (WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}', DISPLAY='${DISPLAY:-}'); to see it anyway: scripts/run.sh --screenshot ruxamo.png" >&2
        exit 1
    fi
    exec "$program"
fi

# A private X server on a free display, with a window manager for the frame.
work=$(mktemp -d)
. scripts/xsession.sh
program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work"
sleep 1 # openbox drops windows mapped while it finishes starting

"$program" &
program_pid=$!
window=$(find_window 20 --onlyvisible --name '^Programme RUXAMO$')
sleep 1
# The outer frame, decorations included.
read -r x y w h <<<"$(frame_of "$window")"
import -window root -crop "${w}x$h+$x+$y" +repage "$shot"
echo "Screenshot of the window: $shot"

# Leave as a person would: Alt+F4, then OK on the farewell box.
xdotool key alt+F4
find_window 10 --onlyvisible --name '^Information$' >/dev/null
xdotool key Return
status=0
wait "$program_pid" || status=$?
program_pid=""
exit "$status"
