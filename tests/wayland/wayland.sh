#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The real program on Wayland: a headless sway (which draws the frame itself),
# a private D-Bus session bus with the AT-SPI bus, and a driver that types and
# clicks through a keyboard and a pointer of its own and reads the window
# through sway, AT-SPI, the clipboard and screenshots.
#   wayland.sh PROGRAM OUTPUT_FOLDER FONTS
# Leaves ruxamo-wayland-*.png in OUTPUT_FOLDER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

program=$1
out_dir=$2
fonts=$3

work=$(mktemp -d)
sway_pid="" bus_pid="" launcher_pid=""
cleanup() {
    local pid
    for pid in $launcher_pid $bus_pid $sway_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    tail -n 20 "$work/sway.log" >&2 2>/dev/null || true
    exit 1
}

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

# The session bus and the AT-SPI bus, as a desktop session starts them.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
[ -s "$work/bus" ] || fail "the session bus did not start: $(cat "$work/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
done
timeout 20 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "the AT-SPI bus did not start: $(cat "$work/launcher.log")"

timeout 300 /usr/bin/python3 "$here/wayland_test.py" "$program" "$out_dir" "$fonts/dejavu.conf" "$work"
