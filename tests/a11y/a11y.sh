#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The real program as a screen reader meets it: a private X session, a private
# D-Bus session bus with the AT-SPI bus (at-spi2-core), and a real AT-SPI client
# (pyatspi). First with accessibility on before the start, as on a desktop
# running a screen reader; then off at the start and turned on later, with the
# bus named on the X root window and without.
#   a11y.sh PROGRAM
set -euo pipefail
here=$(dirname "$0")
. "$here/../../scripts/xsession.sh"

program=$1
work=$(mktemp -d)
program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill -KILL "$program_pid" 2>/dev/null || true
    stop_accessibility_buses
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT
on_failure() {
    [ ! -s "$work/program.log" ] || { echo "the program's output:"; cat "$work/program.log"; }
}

start_x_session "$work" || fail "no X session"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_DATA_DIRS=/usr/local/share:/usr/share GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY NO_AT_BRIDGE
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# The session bus, then the AT-SPI bus launcher as a desktop session starts it;
# on X11 it names the bus on the root window too.
start_accessibility_buses "$work" || fail "$(cat "$work/why")"
wait_for 100 sh -c "xprop -root AT_SPI_BUS 2>/dev/null | grep -q '= \"'" ||
    fail "the AT-SPI bus launcher did not name the bus on the root window: $(cat "$work/launcher.log")"

set_enabled() {
    timeout 20 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        "variant:boolean:$1" >/dev/null || fail "could not set IsEnabled to $1"
}
client() { timeout 600 /usr/bin/python3 "$here/atspi_client.py" "$@"; }

# active_window PID NAME: the active window's id, if it is PID's window NAME.
active_window() {
    local id
    id=$(xdotool getactivewindow 2>/dev/null) &&
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$1" ] &&
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && echo "$id"
}

# Keys go to the active window: the program's window NAME, once openbox has
# focused it, is the one to type into (its id from the window manager, not a
# search, which may find another of the program's windows).
focused_window() { wait_for 200 active_window "$program_pid" "$1"; }

start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    find_window 60 --all --onlyvisible --pid "$program_pid" --name '^Programme RUXAMO$' >/dev/null ||
        fail "the window did not appear"
    RUXAMO_WINDOW=$(focused_window 'Programme RUXAMO') ||
        fail "the window did not get the focus (active: $(xdotool getactivewindow getwindowname 2>&1))"
    export RUXAMO_WINDOW
}

# The farewell box, then exit status 1: nothing left hanging for the next run.
quit_program() {
    local status=0
    xdotool key --clearmodifiers alt+F4
    focused_window Information >/dev/null ||
        fail "no farewell box with the focus (active: $(xdotool getactivewindow getwindowname 2>&1))"
    xdotool key --clearmodifiers Return
    timeout 60 tail --pid="$program_pid" -f /dev/null ||
        fail "the program did not end (active: $(xdotool getactivewindow getwindowname 2>&1))"
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
}

# --- Accessibility on before the start.
set_enabled true
start_program
client session || fail "the AT-SPI session"
quit_program
echo "ok: the program ended with status 1 after the AT-SPI session"

# --- Off at the start, on later: a screen reader started after the program.
# The bus launcher publishes the bus on the X root window as AT_SPI_BUS, as on
# every X11 desktop; Qt then connects to it at start-up whatever the status.
# Both ways: the property as the launcher leaves it, then without it.
late_start() {
    set_enabled false
    start_program
    client "$1" || fail "late start of accessibility, $2"
    quit_program
    echo "ok: late start, $2"
}
xprop -root AT_SPI_BUS | grep -q '= "' || fail "no AT_SPI_BUS on the root window: $(xprop -root AT_SPI_BUS)"
late_start late-root-window-bus "AT_SPI_BUS on the root window"
xprop -root -remove AT_SPI_BUS
late_start late "no AT_SPI_BUS on the root window"
echo "a11y: all passed"
