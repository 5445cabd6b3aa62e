#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Builds the Debian package as Debian's build daemons do: in a chroot made from
# nothing (debootstrap minbase) that holds only the Build-Depends, one for
# Debian 12 and one for Debian 13. In each, as an ordinary user: the source and
# binary packages with the package's own tests, that release's
# `lintian --pedantic` (no error, no warning) and the tie to Qt's private ABI;
# then, as root there, the package installed, its program's window shown
# under Xvfb, and its autopkgtest run against the built package.
#   scripts/check-chroots.sh [OUTPUT_DIR [RELEASE...]]
# (default build/release/chroots, bookworm trixie). Runs as root. The chroots
# live in a temporary folder under /var/tmp and go on every way out; the
# packages, logs and screenshots stay in OUTPUT_DIR/RELEASE.
# RUXAMO_DEBIAN_MIRROR and RUXAMO_DEBIAN_SECURITY_MIRROR choose the mirrors;
# RUXAMO_CHROOTS_SERIAL=1 runs the releases one after another.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/release/chroots}
shift || true
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
mirror=${RUXAMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${RUXAMO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
[ "$(id -u)" -eq 0 ] || { echo "check-chroots: run as root (chroot, mount)" >&2; exit 1; }

# One release after another, or all at once (the default): most of a round
# waits on the network and the disk. Each build takes every core: while one
# release waits or is done, the other's build has them all (split, half of a
# 2-core machine stood idle for minutes).
serial=${RUXAMO_CHROOTS_SERIAL:-}
jobs=$(nproc)

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d /var/tmp/ruxamo-chroots.XXXXXX)

. scripts/chroot.sh
cleanup() {
    local root
    for root in "$work"/*/; do [ -d "$root" ] && release_root "${root%/}"; done
    # Never across a mount that is still there.
    if ! grep -q " $work/" /proc/mounts; then rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The upstream tarball, as a release would ship it: the checkout's files as
# they are now, committed or not, without debian/ and the build folders;
# dated as the release (files older than 1980 upset zip and lintian).
git ls-files -z --cached --others --exclude-standard | grep -zv '^debian/' |
    tar --null -T - --ignore-failed-read --transform "s,^,ruxamo-$upstream/," \
        --sort=name --owner=0 --group=0 --mtime="@$(dpkg-parsechangelog -S Timestamp)" -cJf "$work/ruxamo_$upstream.orig.tar.xz" 2>/dev/null

# The package built for Debian 12 carries a version below the one built for 13
# and unstable, the Debian way, so that upgrading from 12 to 13 takes the newer
# build: an entry on top of the changelog, for that build only.
stable_build_suffix() {
    case $1 in bookworm) echo "~deb12u1" ;; *) echo "" ;; esac
}
add_stable_build_entry() {
    local changelog=$1 rel=$2 new=$3 number entry
    number=${new##*~deb}
    # Dated an hour after the entry it builds on: lintian wants a new date, the
    # build the same bytes each time.
    entry=$(printf '%s (%s) %s; urgency=medium\n\n  * Built for Debian %s.\n\n -- %s  %s\n' \
        "$(dpkg-parsechangelog -l "$changelog" -S Source)" "$new" "$rel" "${number%%u*}" \
        "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
        "$(LC_ALL=C date -u -R -d "@$(($(dpkg-parsechangelog -l "$changelog" -S Timestamp) + 3600))")")
    printf '%s\n\n%s\n' "$entry" "$(cat "$changelog")" >"$changelog"
}

# Debian 13 as a build host, as a developer's machine: in its chroot, after the
# package's round, the release build and every one of its tests (the window
# under Xvfb and under Wayland, the screen reader), as the ordinary user. The
# other release's round runs beside it: a display test that fails once on that
# loaded machine (keys typed before the window has the focus) gets a second run,
# and the log keeps the first.
# Called inside check_release, whose helpers it uses.
build_host_releases=(trixie)
check_build_host() {
    local src=$1 dest=$2
    step "a build host: the release build and ctest, every test"
    apt_install cmake g++ make qt6-base-dev qt6-base-private-dev libgtest-dev libbenchmark-dev \
        libx11-dev libxdamage-dev imagemagick python3 fonts-dejavu-core fonts-liberation2 \
        fonts-noto-core qt6-translations-l10n qt6-qpa-plugins xvfb openbox xdotool xclip \
        x11-utils xdg-utils at-spi2-core dbus-daemon python3-pyatspi \
        qt6-wayland sway grim wl-clipboard adwaita-icon-theme
    as_builder sh -c "cd $src && cmake --preset release >/dev/null &&
        cmake --build --preset release -j$jobs >/build/host-build.log 2>&1 &&
        ctest --preset release -j$jobs --output-on-failure --repeat until-pass:2" >"$dest/host-ctest.log" 2>&1 ||
        { tail -n 60 "$dest/host-ctest.log"; tail -n 20 "$root/build/host-build.log"; exit 1; }
    grep -E '^[0-9]+% tests passed' "$dest/host-ctest.log"
    cp "$root$src"/build/release/ruxamo-wayland-*.png "$dest/" 2>/dev/null || true
    done_step
}

# check_release RELEASE: the whole round in one chroot; its log in OUT/RELEASE/log.
check_release() (
    local rel=$1 root=$work/$1 dest=$out/$1 t0 src
    rm -rf "$dest"
    mkdir -p "$dest"
    exec >"$dest/log" 2>&1
    trap 'release_root "$root"' EXIT
    step() {
        echo "== $rel: $*"
        t0=$SECONDS
    }
    done_step() { echo "== $rel: done in $((SECONDS - t0)) s"; }
    in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"; }
    as_builder() { chroot --userspec="$(in_root id -u builder):$(in_root id -g builder)" "$root" env -i PATH=/usr/bin:/bin \
        LANG=C.UTF-8 HOME=/build "$@"; }
    apt_install() { in_root apt-get install -y -q --no-install-recommends "$@"; }

    step "debootstrap --variant=minbase $rel"
    debootstrap --variant=minbase "$rel" "$root" "$mirror"
    # The release with its updates, as a user of it has them; no recommends,
    # as a build daemon; dpkg without fsync (a throw-away root).
    echo "deb $mirror $rel main" >"$root/etc/apt/sources.list"
    # Unstable (by hand, not in the test command) has no updates of its own.
    case $rel in sid | unstable) ;; *)
        echo "deb $mirror $rel-updates main" >>"$root/etc/apt/sources.list"
        echo "deb $security $rel-security main" >>"$root/etc/apt/sources.list"
        ;;
    esac
    echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/90norecommends"
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/90unsafe-io"
    # A mirror frozen in time (a snapshot) serves Release files past their date.
    [ -z "${RUXAMO_APT_IGNORE_VALID_UNTIL:-}" ] ||
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/90snapshot"
    mount -t proc proc "$root/proc"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    in_root useradd --home-dir /build --create-home builder
    src=/build/ruxamo-$upstream
    cp "$work/ruxamo_$upstream.orig.tar.xz" "$root/build/"
    tar -xJf "$work/ruxamo_$upstream.orig.tar.xz" -C "$root/build"
    cp -r debian "$root$src/"
    if [ -n "$(stable_build_suffix "$rel")" ]; then
        version=$version$(stable_build_suffix "$rel")
        add_stable_build_entry "$root$src/debian/changelog" "$rel" "$version"
    fi
    chown -R "$(in_root id -u builder):$(in_root id -g builder)" "$root/build"
    done_step

    step "Build-Depends"
    in_root apt-get update -q
    in_root sh -c "cd $src && apt-get build-dep -y -q --no-install-recommends ./"
    done_step

    step "dpkg-buildpackage -us -uc, the package's tests included"
    as_builder sh -c "cd $src && dpkg-buildpackage -us -uc -j$jobs" >"$dest/build.log" 2>&1 ||
        { tail -n 80 "$dest/build.log"; echo "dpkg-buildpackage failed; its log is $dest/build.log"; exit 1; }
    grep -E '^[0-9]+% tests passed' "$dest/build.log" ||
        { echo "the package build ran no tests"; exit 1; }
    cp "$root"/build/*.deb "$root"/build/*.changes "$root"/build/*.dsc "$dest/"
    done_step

    step "lintian --pedantic: no error, no warning"
    apt_install lintian
    as_builder sh -c "cd /build && lintian --pedantic --display-info --fail-on error,warning \
        ruxamo_${version}_*.changes"
    done_step

    step "the tie to Qt's private ABI"
    local deb abi depends
    deb=/build/ruxamo_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
    in_root bash "$src/scripts/check-package.sh" --qt-abi "$deb"
    # From Qt 6.8 on, the frame also reads Qt's private Wayland client: the
    # package links it and holds to the private ABI that the client's symbols
    # file names for its private symbols (its own, or from Qt 6.10 on, where the
    # client is part of Qt's base, the base's).
    if dpkg --compare-versions "$(in_root qmake6 -query QT_VERSION)" ge 6.8; then
        # Read to the end: a reader that stops early makes dpkg-query fail (pipefail).
        abi=$(in_root dpkg-query --control-show "libqt6waylandclient6:$(dpkg-architecture -qDEB_HOST_ARCH)" symbols |
            awk '/^\| / && abi == "" { sub(/^\| [^,]*, */, ""); abi = $0 } END { print abi }') || abi=""
        depends=$(dpkg-deb -f "$root$deb" Depends)
        if [ -z "$abi" ] || ! grep -qE '(^|, )libqt6waylandclient6( |,|$)' <<<"$depends" ||
            [[ ", $depends," != *", $abi,"* ]]; then
            echo "$(basename "$deb") does not hold to Qt's Wayland client and '$abi': $depends"
            exit 1
        fi
        echo "   $(basename "$deb") holds to libqt6waylandclient6 and $abi"
    fi
    done_step

    step "installed, the packaged program shows its window"
    in_root sh -c "cd /build && apt-get install -y -q --no-install-recommends ./ruxamo_${version}_*.deb"
    apt_install xvfb openbox xdotool x11-utils
    in_root bash -c "cd $src && . scripts/xsession.sh && mkdir -p /tmp/x && start_x_session /tmp/x &&
        { ruxamo </dev/null >/tmp/x/app.log 2>&1 & app=\$!; } &&
        wid=\$(find_window 30 --all --onlyvisible --pid \$app --name '^Programme RUXAMO\$') &&
        echo \"window \$wid: \$(xdotool getwindowname \$wid)\" &&
        import -window root /tmp/x/shot.png; status=\$?; kill \$app; stop_x_session; cat /tmp/x/app.log; exit \$status"
    cp "$root/tmp/x/shot.png" "$dest/ruxamo-window.png"
    done_step

    step "autopkgtest against the built package"
    apt_install autopkgtest
    in_root sh -c "cd /build && autopkgtest ruxamo_${version}_*.deb $src -- null"
    done_step
    if [[ " ${build_host_releases[*]} " == *" $rel "* ]]; then check_build_host "$src" "$dest"; fi
    echo "== $rel: passed"
)

# report RELEASE STATUS: its steps and times, or the end of its log.
report() {
    if [ "$2" -eq 0 ]; then
        grep '^== ' "$out/$1/log"
    else
        tail -n 80 "$out/$1/log"
        echo "check-chroots: $1 failed; its log is $out/$1/log" >&2
    fi
}
status=0
if [ -n "$serial" ]; then
    for rel in "${releases[@]}"; do
        s=0
        check_release "$rel" || s=$?
        report "$rel" "$s"
        [ "$s" -eq 0 ] || status=1
    done
else
    pids=()
    for rel in "${releases[@]}"; do
        check_release "$rel" &
        pids+=($!)
    done
    for i in "${!releases[@]}"; do
        s=0
        wait "${pids[$i]}" || s=$?
        report "${releases[$i]}" "$s"
        [ "$s" -eq 0 ] || status=1
    done
fi
exit $status
