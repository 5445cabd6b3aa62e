#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The real program on the desktops' own compositors, headless: gnome-shell and
# kwin_wayland at output scale 1 and 1.5, weston at 1. For each, the window's
# frame and client area, a screenshot where the compositor gives one, the
# farewell box (parent, modality, stacking, place; on GNOME "A propos" too,
# opened by its keys), exit status and standard error, in
# OUTPUT_FOLDER/DESKTOP-SCALE.json and .png. By hand, not in the
# test command: gnome-shell and KWin are large installs.
#   desktops.sh PROGRAM OUTPUT_FOLDER DESKTOP...      (gnome, kde, weston)
#     on a machine that has the compositors; the program's desktop entry
#     installed (the package, or cmake --install) for the app id check.
#   desktops.sh --root ROOT SOURCE OUTPUT_FOLDER DESKTOP...      (as root)
#     the same in a Debian 13 root made in ROOT (debootstrap, or a copy of
#     $RUXAMO_TRIXIE_BASE) with the release build of SOURCE's work tree.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# What the runs need on Debian 13 besides the build's own packages: the
# compositors as the desktops install them (Plasma's window decoration and its
# Qt platform theme, GNOME's icons for Qt's GNOME-style title bar), gdbus and
# gsettings, kscreen-doctor, AT-SPI.
run_packages=(python3 python3-pyatspi python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon
    libglib2.0-bin imagemagick qt6-wayland fonts-dejavu-core gnome-shell adwaita-icon-theme
    kwin-wayland kwin-style-breeze plasma-integration libkscreen-bin weston)

# --root: make (or reuse) the Debian 13 root, build there, run there as a user.
in_root() {
    local root=$1 source=$2 out=$3
    shift 3
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    if [ ! -d "$root/etc/apt" ]; then
        if [ -n "${RUXAMO_TRIXIE_BASE:-}" ]; then
            cp -a "$RUXAMO_TRIXIE_BASE" "$root"
        else
            debootstrap --variant=minbase trixie "$root"
        fi
        cp /etc/resolv.conf "$root/etc/"
        echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/90norecommends"
        chroot "$root" useradd --create-home tester
    fi
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    # A /run of its own: no logind there, and the shell then asks none.
    mount -t tmpfs tmpfs "$root/run"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    local status=0
    (
        as_tester() { chroot --userspec="$(chroot "$root" id -u tester):$(chroot "$root" id -g tester)" \
            "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/home/tester "$@"; }
        echo "== packages (log: $out/root.log)"
        # Quick once all is there.
        { chroot "$root" apt-get update -q &&
            chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
                cmake g++ make qt6-base-dev qt6-base-private-dev qt6-wayland-private-dev \
                libgtest-dev libbenchmark-dev libx11-dev libxdamage-dev \
                fonts-liberation2 fonts-noto-core qt6-translations-l10n qt6-qpa-plugins \
                "${run_packages[@]}"; } >"$out/root.log" 2>&1 ||
            { tail -n 20 "$out/root.log"; exit 1; }
        # The work tree as it stands, without its builds.
        echo "== the release build of $source"
        rm -rf "$root/src"
        mkdir -p "$root/src" "$root/out"
        tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -C "$root/src" -x
        chroot "$root" chown -R tester: /src /out
        as_tester sh -c 'cd /src && { cmake --preset release &&
            cmake --build --preset release -j4 --target ruxamo ruxamo_desktop_icon
            } >/tmp/build.log 2>&1' ||
            { tail -n 30 "$root/tmp/build.log"; exit 1; }
        chroot "$root" cmake --install /src/build/release --prefix /usr >/dev/null
        # gnome-shell wants a system bus.
        mkdir -p "$root/run/dbus"
        chroot "$root" dbus-daemon --system --fork
        as_tester env RUXAMO_FONTS=/src/build/release/tests/fonts \
            /src/tests/wayland/desktops.sh /usr/bin/ruxamo /out "$@"
    ) || status=$?
    [ ! -s "$root/run/dbus/pid" ] || kill "$(cat "$root/run/dbus/pid")" 2>/dev/null || true
    [ ! -d "$root/out" ] || cp -r "$root/out/." "$out/"
    umount "$root/tmp" "$root/run" "$root/dev/shm" "$root/dev/pts" "$root/dev" "$root/proc"
    return $status
}

if [ "${1:-}" = "--root" ]; then
    shift
    in_root "$@"
    exit
fi

program=$(realpath "$1")
out_dir=$2
shift 2
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)
# Text height 13 (DejaVu Sans), as the tests have it: the build's own fonts file.
fonts=$(realpath -m "${RUXAMO_FONTS:-$(dirname "$program")/tests/fonts}")
[ -f "$fonts/dejavu.conf" ] || { echo "desktops.sh: no $fonts/dejavu.conf (RUXAMO_FONTS)" >&2; exit 2; }
work=$(mktemp -d)
session_pids=()
stop_session() {
    local pid
    for pid in "${session_pids[@]}"; do
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    session_pids=()
}
cleanup() {
    stop_session
    rm -rf "$work"
}
trap cleanup EXIT

# start_session NAME: a private runtime folder, home and D-Bus session bus.
start_session() {
    local dir=$work/$1
    mkdir -p "$dir/home/.local/share/gnome-shell" "$dir/runtime"
    chmod 700 "$dir/runtime"
    export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
    # The shell's notice that the screen cannot be locked (no display manager here).
    touch "$HOME/.local/share/gnome-shell/lock-warning-shown"
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_WAYLAND_DECORATION \
        AT_SPI_BUS_ADDRESS XDG_CURRENT_DESKTOP
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$dir/bus" 4>"$dir/bus.pid"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    session_pids+=("$(cat "$dir/bus.pid")")
}

# on_bus NAME SECONDS: waits for NAME on the session bus.
on_bus() {
    local tries=$(($2 * 10))
    while ((tries-- > 0)); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetNameOwner "string:$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

failed=0
probe() {
    local desktop=$1 scale=$2
    echo "== $desktop, scale $scale"
    FONTCONFIG_FILE=$fonts/dejavu.conf /usr/bin/python3 "$here/desktops_probe.py" \
        "$desktop" "$scale" "$program" "$out_dir" "$work/$desktop-$scale" || {
        echo "$desktop, scale $scale: the program could not be driven" >&2
        failed=1
    }
}
# no_session WHAT: a compositor that did not come up; the next one starts clean.
no_session() {
    echo "$1: no session" >&2
    stop_session
    failed=1
}

run_gnome() {
    local scale=$1 monitor=1280x800 t0=$SECONDS
    start_session "gnome-$scale"
    local dir=$work/gnome-$scale
    # Scales other than 1 are offered only on a large monitor, with this feature.
    if [ "$scale" != 1 ]; then
        monitor=2560x1600
        gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
    fi
    # The script only puts the shell in unsafe mode (Eval, Screenshot from anyone);
    # its run() never ends, as the shell would quit after it.
    cat >"$dir/unsafe.js" <<'JS'
export function init() {
    global.context.unsafe_mode = true;
}
export async function run() {
    await new Promise(() => {});
}
JS
    gnome-shell --headless --wayland --no-x11 --virtual-monitor "$monitor" \
        --automation-script "$dir/unsafe.js" >"$dir/shell.log" 2>&1 &
    session_pids+=($!)
    # Up once it has started and left the overview it starts in, as after a
    # log-in; no banners (the notice of unsafe mode) over the windows.
    local tries=600
    until gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval 'Main.messageTray.bannerBlocked = true;
            Main.messageTray.getSources().forEach(s => s.destroy());
            if (!Main.layoutManager._startingUp) Main.overview.hide();
            !Main.layoutManager._startingUp && !Main.overview.visible &&
            !Main.overview.animationInProgress' 2>/dev/null |
        grep -qF "(true, 'true')"; do
        ((tries-- > 0)) || { tail -n 20 "$dir/shell.log" >&2; return 1; }
        sleep 0.1
    done
    export WAYLAND_DISPLAY=wayland-0
    [ "$scale" = 1 ] || /usr/bin/python3 "$here/desktops_probe.py" --gnome-scale "$scale"
    echo "   gnome-shell up in $((SECONDS - t0)) s: $(gnome-shell --version)"
    probe gnome "$scale"
    cp "$dir/shell.log" "$out_dir/gnome-$scale-shell.log"
    stop_session
}

run_kde() {
    local scale=$1 size=(1280 800) t0=$SECONDS
    start_session "kde-$scale"
    local dir=$work/kde-$scale
    [ "$scale" = 1 ] || size=(1920 1200)
    # Its scripts' print() goes to the log, where the probe reads it. (Its
    # --scale only enlarges a virtual output; the scale is set as System
    # Settings does, through kscreen.)
    QT_LOGGING_RULES="kwin_scripting=true" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        kwin_wayland --virtual --width "${size[0]}" --height "${size[1]}" \
        --socket wayland-kde --no-lockscreen --no-global-shortcuts --no-kactivities \
        >"$dir/kwin.log" 2>&1 &
    session_pids+=($!)
    on_bus org.kde.KWin 60 || { tail -n 20 "$dir/kwin.log" >&2; return 1; }
    export WAYLAND_DISPLAY=wayland-kde KWIN_LOG=$dir/kwin.log
    if [ "$scale" != 1 ]; then
        local output
        output=$(timeout 20 kscreen-doctor -j |
            /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["outputs"][0]["name"])')
        timeout 20 kscreen-doctor "output.$output.scale.$scale" >/dev/null
        echo "   output $output at scale $scale"
    fi
    echo "   kwin_wayland up in $((SECONDS - t0)) s: $(kwin_wayland --version 2>/dev/null)"
    probe kde "$scale"
    cp "$dir/kwin.log" "$out_dir/kde-$scale-kwin.log"
    stop_session
}

run_weston() {
    local dir backend=(--backend=headless --renderer=pixman)
    start_session weston-1
    dir=$work/weston-1
    # weston 10 (Debian 12) names its backend and renderer its own way.
    [ "$(weston --version | grep -o '[0-9]*' | head -n1)" -ge 11 ] ||
        backend=(--backend=headless-backend.so --use-pixman)
    # --debug: its screenshooter works only then.
    weston "${backend[@]}" --width=1280 --height=800 --socket=wayland-weston \
        --debug --idle-time=0 >"$dir/weston.log" 2>&1 &
    session_pids+=($!)
    local tries=100
    while ((tries-- > 0)) && [ ! -S "$XDG_RUNTIME_DIR/wayland-weston" ]; do sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/wayland-weston" ] || { tail -n 5 "$dir/weston.log" >&2; return 1; }
    export WAYLAND_DISPLAY=wayland-weston
    sleep 1
    echo "   $(weston --version)"
    probe weston 1
    cp "$dir/weston.log" "$out_dir/weston-1-weston.log"
    stop_session
}

for desktop in "$@"; do
    case $desktop in
    gnome)
        for scale in 1 1.5; do run_gnome "$scale" || no_session "gnome, scale $scale"; done
        ;;
    kde)
        for scale in 1 1.5; do run_kde "$scale" || no_session "kde, scale $scale"; done
        ;;
    weston) run_weston || no_session weston ;;
    *)
        echo "desktops.sh: no desktop called $desktop (gnome, kde, weston)" >&2
        exit 2
        ;;
    esac
done
echo "desktops.sh: the reports are $out_dir/*.json"
# Fails when a compositor did not come up or the program could not be driven.
[ "$failed" -eq 0 ]
