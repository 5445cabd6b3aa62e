#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The real program on Wayland: a headless sway (which draws the frame itself),
# a private D-Bus session bus with the AT-SPI bus, and a driver that types and
# clicks through a keyboard and a pointer of its own and reads the window
# through sway, AT-SPI, the clipboard and screenshots.
#   wayland.sh PROGRAM OUTPUT_FOLDER FONTS QT_VERSION
# Leaves ruxamo-wayland-*.png in OUTPUT_FOLDER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

program=$1
out_dir=$2
fonts=$3
qt_version=$4

work=$(mktemp -d)
# For wait_for and the accessibility buses.
. "$here/../../scripts/xsession.sh"
sway_pid=""
cleanup() {
    stop_accessibility_buses
    [ -z "$sway_pid" ] || { kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT
on_failure() { tail -n 20 "$work/sway.log" 2>/dev/null; }

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_DATA_DIRS=/usr/local/share:/usr/share GSETTINGS_BACKEND=memory
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
    QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
    AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY NO_AT_BRIDGE
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/runtime" "$work/sway"
chmod 700 "$work/runtime" "$work/sway"

# sway will not run as root: then it runs as nobody, in a runtime folder of
# that user's; the program and the tools, as root, reach its sockets anyway.
chmod 755 "$work"
as_sway=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$work/sway"
    as_sway=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
cat >"$work/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1280x800 position 0 0
# Dialogs float of themselves; the main window too, as on a stacking desktop.
for_window [app_id="^fr\.ruxamo\.ruxamo\$"] floating enable
CONF
env XDG_RUNTIME_DIR="$work/sway" HOME="$work/sway" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_sway[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    [ -S "$work/sway/wayland-1" ] && compgen -G "$work/sway/sway-ipc.*.sock" >/dev/null && break
    kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start"
    sleep 0.1
done
[ -S "$work/sway/wayland-1" ] || fail "sway made no Wayland socket"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=$work/sway/wayland-1
SWAYSOCK=$(compgen -G "$work/sway/sway-ipc.*.sock" | head -n1)
export SWAYSOCK
swaymsg -t get_version >/dev/null || fail "sway does not answer on $SWAYSOCK"

start_accessibility_buses "$work" || fail "$(cat "$work/why")"
timeout 20 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "could not turn accessibility on: $(cat "$work/launcher.log")"

timeout 300 /usr/bin/python3 "$here/wayland_test.py" "$program" "$out_dir" "$fonts/dejavu.conf" "$work" \
    "$qt_version"
