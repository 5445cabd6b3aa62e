#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The Debian package on Debian's other CPUs, natively, under emulation: for each
# architecture, a Debian 13 root of that CPU (debootstrap minbase) run through
# binfmt_misc by Debian 13's qemu-user (10; Debian 12's 7.2 cannot start
# QProcess's children), and in it, as an ordinary user, the binary package built
# with its tests and `lintian --pedantic` (no error, no warning); then, in a
# fresh root of the same CPU, the package installed, its window shown under
# Xvfb (100 and 19.6 typed, "Calculer", a screenshot, "Fin" and the farewell
# box, exit status 1) and its autopkgtest run.
#   scripts/check-ports.sh [ARCH...]   (armhf arm64 ppc64el s390x riscv64;
#                                       default armhf arm64)
# By hand, not in the test command: a build takes 14 (arm64) to 19 (armhf)
# minutes on 4 cores. Runs as root. Logs, packages, screenshots and each
# step's time stay in build/ports/ARCH. The roots live under /var/tmp and go on
# every way out; so do the binfmt_misc entries this script registers (named
# ruxamo-PID-qemu-CPU, so that they stand beside any others), and
# binfmt_misc itself when the script mounted it.
# RUXAMO_DEBIAN_MIRROR and RUXAMO_DEBIAN_SECURITY_MIRROR choose the mirrors;
# RUXAMO_PORTS_JOBS the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(armhf arm64)
release=trixie
mirror=${RUXAMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${RUXAMO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
jobs=${RUXAMO_PORTS_JOBS:-$(nproc)}
[ "$(id -u)" -eq 0 ] || { echo "check-ports: run as root (chroot, mount, binfmt_misc)" >&2; exit 1; }

# Debian's architecture and qemu's name for that CPU.
qemu_cpu() {
    case $1 in
    armhf) echo arm ;;
    arm64) echo aarch64 ;;
    ppc64el) echo ppc64le ;;
    s390x) echo s390x ;;
    riscv64) echo riscv64 ;;
    *) return 1 ;;
    esac
}
for arch in "${arches[@]}"; do
    qemu_cpu "$arch" >/dev/null || { echo "check-ports: no such architecture here: $arch" >&2; exit 2; }
done

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
out=$PWD/build/ports
mkdir -p "$out"
work=$(mktemp -d /var/tmp/ruxamo-ports.XXXXXX)
binfmt=/proc/sys/fs/binfmt_misc
mounted_binfmt=""
registered=()

# release_root: what still runs in a root, then its mounts.
. scripts/chroot.sh
cleanup() {
    local root name
    set +e
    for root in "$work"/*/; do [ -d "$root" ] && release_root "${root%/}"; done
    for name in "${registered[@]}"; do [ -e "$binfmt/$name" ] && echo -1 >"$binfmt/$name"; done
    # Put back what was found: binfmt_misc unmounted, unless someone has since
    # registered there too.
    if [ -n "$mounted_binfmt" ] && [ -z "$(ls "$binfmt" | grep -vx -e register -e status)" ]; then
        umount "$binfmt"
    fi
    if ! grep -q " $work/" /proc/mounts; then rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== Debian 13's qemu-user, from the archive"
# A private apt state: the host's own lists and packages stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/qemu"
echo "deb $mirror $release main" >"$apt_dir/sources.list"
echo "deb $mirror $release-updates main" >>"$apt_dir/sources.list"
echo "deb $security $release-security main" >>"$apt_dir/sources.list"
private_apt=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Dir::State::status=/dev/null
    -o "APT::Architecture=$(dpkg --print-architecture)" -o Debug::NoLocking=1)
apt-get -q "${private_apt[@]}" update >"$out/qemu-apt.log" 2>&1 || { cat "$out/qemu-apt.log"; exit 1; }
(cd "$work/qemu" && apt-get -q "${private_apt[@]}" download qemu-user) >>"$out/qemu-apt.log" 2>&1 ||
    { cat "$out/qemu-apt.log"; exit 1; }
dpkg-deb -x "$work"/qemu/qemu-user_*.deb "$work/qemu"
"$work/qemu/usr/bin/qemu-arm" --version | head -n 1

echo "== binfmt_misc: the roots' programs run by that qemu"
if ! mountpoint -q "$binfmt"; then
    mount -t binfmt_misc binfmt_misc "$binfmt"
    mounted_binfmt=yes
fi
for arch in "${arches[@]}"; do
    cpu=$(qemu_cpu "$arch")
    name=ruxamo-$$-qemu-$cpu
    # Debian's own line, under our name and with our interpreter; F opens the
    # interpreter now, so that it works inside the roots too.
    line=$(sed -e "s,^:qemu-$cpu:,:$name:," -e "s,:[^:]*:\([A-Z]*\)$,:$work/qemu/usr/bin/qemu-$cpu:\1," \
        "$work/qemu/usr/share/qemu/binfmt.d/qemu-$cpu.conf")
    [[ $line == *:F* || $line == *F ]] || line=${line}F
    echo "$line" >"$binfmt/register"
    registered+=("$name")
    echo "   $name: $(grep ^interpreter "$binfmt/$name")"
done

# The upstream tarball, as check-chroots.sh makes it.
git ls-files -z --cached --others --exclude-standard | grep -zv '^debian/' |
    tar --null -T - --ignore-failed-read --transform "s,^,ruxamo-$upstream/," \
        --sort=name --owner=0 --group=0 --mtime="@$(dpkg-parsechangelog -S Timestamp)" -cJf "$work/ruxamo_$upstream.orig.tar.xz" 2>/dev/null

# check_port ARCH: the whole round; its log in OUT/ARCH/log, each step's time
# in OUT/ARCH/times.
check_port() (
    local arch=$1 dest=$out/$1 base=$work/$1-base root=$work/$1-build fresh=$work/$1-fresh t0 src
    rm -rf "$dest"
    mkdir -p "$dest"
    exec >"$dest/log" 2>&1
    trap 'release_root "$root"; release_root "$fresh"' EXIT
    step() {
        echo "== $arch: $*"
        step_name=$*
        t0=$SECONDS
    }
    done_step() {
        echo "== $arch: done in $((SECONDS - t0)) s"
        printf '%s\t%d s\n' "$step_name" "$((SECONDS - t0))" >>"$dest/times"
    }
    in_root() {
        local r=$1
        shift
        chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
    }
    as_builder() { chroot --userspec="$(in_root "$root" id -u builder):$(in_root "$root" id -g builder)" "$root" \
        env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/build "$@"; }
    apt_install() {
        local r=$1
        shift
        in_root "$r" apt-get install -y -q --no-install-recommends "$@"
    }
    # prepare_root ROOT: a copy of the minbase root, with the release's updates,
    # no recommends, dpkg without fsync, and its file systems mounted.
    prepare_root() {
        local r=$1
        cp -a "$base" "$r"
        echo "deb $mirror $release main" >"$r/etc/apt/sources.list"
        echo "deb $mirror $release-updates main" >>"$r/etc/apt/sources.list"
        echo "deb $security $release-security main" >>"$r/etc/apt/sources.list"
        echo 'APT::Install-Recommends "false";' >"$r/etc/apt/apt.conf.d/90norecommends"
        echo force-unsafe-io >"$r/etc/dpkg/dpkg.cfg.d/90unsafe-io"
        mount -t proc proc "$r/proc"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$r/dev/pts"
        mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
        in_root "$r" apt-get update -q
    }

    step "debootstrap --variant=minbase --arch=$arch $release"
    debootstrap --variant=minbase --arch="$arch" "$release" "$base" "$mirror"
    echo "   $(in_root "$base" uname -m), under $("$work/qemu/usr/bin/qemu-$(qemu_cpu "$arch")" --version | head -n 1)"
    done_step

    step "Build-Depends"
    prepare_root "$root"
    in_root "$root" useradd --home-dir /build --create-home builder
    src=/build/ruxamo-$upstream
    cp "$work/ruxamo_$upstream.orig.tar.xz" "$root/build/"
    tar -xJf "$work/ruxamo_$upstream.orig.tar.xz" -C "$root/build"
    cp -r debian "$root$src/"
    chown -R "$(in_root "$root" id -u builder):$(in_root "$root" id -g builder)" "$root/build"
    in_root "$root" sh -c "cd $src && apt-get build-dep -y -q --no-install-recommends ./"
    done_step

    step "dpkg-buildpackage -us -uc -b, the package's tests included"
    as_builder sh -c "cd $src && dpkg-buildpackage -us -uc -b -j$jobs" >"$dest/build.log" 2>&1 ||
        { tail -n 80 "$dest/build.log"; echo "dpkg-buildpackage failed; its log is $dest/build.log"; exit 1; }
    grep -E '^[0-9]+% tests passed' "$dest/build.log" || { echo "the package build ran no tests"; exit 1; }
    cp "$root"/build/*.deb "$root"/build/*.changes "$root"/build/*.buildinfo "$dest/"
    done_step

    step "lintian --pedantic: no error, no warning"
    apt_install "$root" lintian
    as_builder sh -c "cd /build && lintian --pedantic --display-info --fail-on error,warning \
        ruxamo_${version}_$arch.changes" | tee "$dest/lintian.log"
    done_step
    release_root "$root"

    step "a fresh root: the package installed, its window shown and used"
    prepare_root "$fresh"
    mkdir -p "$fresh/build"
    cp "$dest/ruxamo_${version}_$arch.deb" "$fresh/build/"
    tar -xJf "$work/ruxamo_$upstream.orig.tar.xz" -C "$fresh/build"
    cp -r debian "$fresh$src/"
    in_root "$fresh" sh -c "cd /build && apt-get install -y -q --no-install-recommends ./ruxamo_${version}_$arch.deb"
    apt_install "$fresh" xvfb openbox xdotool x11-utils xclip imagemagick
    # As a person would: the values typed, "C&alculer" by its key, "Montant
    # TTC" copied out; then Tab to "&Fin", and Return on the farewell box.
    cat >"$fresh/tmp/use-window.sh" <<'DRIVE'
set -u
. scripts/xsession.sh
mkdir -p /tmp/x
start_x_session /tmp/x || exit 1
ruxamo </dev/null >/tmp/x/app.log 2>&1 &
app=$!
ttc=""
copied_ttc_is() {
    xdotool key --delay 60 alt+c ctrl+a ctrl+c
    ttc=$(xclip -o -selection clipboard 2>/dev/null)
    [ "$ttc" = "$1" ]
}
use() {
    local wid box
    wid=$(find_window 60 --all --onlyvisible --pid $app --name '^Programme RUXAMO$') || { echo "no window"; return 1; }
    echo "   window $wid: $(xdotool getwindowname $wid)"
    xdotool windowactivate --sync $wid
    xdotool type --delay 60 100
    xdotool key --delay 60 alt+t
    xdotool type --delay 60 19.6
    xdotool key --delay 60 alt+a
    wait_for 100 copied_ttc_is '          119.60'
    echo "   Montant TTC: '$ttc'"
    import -window root /tmp/x/window.png
    [ "$ttc" = '          119.60' ] || return 1
    # From "Montant TTC" (Alt+C), six Tabs reach "&Fin".
    xdotool key --delay 60 Tab Tab Tab Tab Tab Tab space
    box=$(find_window 60 --onlyvisible --pid $app --name '^Information$') || { echo "no farewell box"; return 1; }
    sleep 1
    import -window root /tmp/x/farewell.png
    xdotool windowactivate --sync $box key Return
}
if use; then
    wait $app
    status=$?
    echo "   Fin: exit status $status"
    [ $status -eq 1 ]
else
    kill $app
    false
fi
result=$?
stop_x_session
cat /tmp/x/app.log
exit $result
DRIVE
    in_root "$fresh" bash -c "cd $src && bash /tmp/use-window.sh"
    cp "$fresh/tmp/x/window.png" "$dest/ruxamo-window-$arch.png"
    cp "$fresh/tmp/x/farewell.png" "$dest/ruxamo-farewell-$arch.png"
    done_step

    step "autopkgtest against the built package"
    apt_install "$fresh" autopkgtest
    in_root "$fresh" sh -c "cd /build && autopkgtest ruxamo_${version}_$arch.deb $src -- null" | tee "$dest/autopkgtest.log"
    done_step
    echo "== $arch: passed"
)

status=0
for arch in "${arches[@]}"; do
    s=0
    # In the background, so that set -e holds inside.
    check_port "$arch" &
    wait $! || s=$?
    if [ "$s" -eq 0 ]; then
        grep -E '^== |tests passed|^   ' "$out/$arch/log"
    else
        tail -n 80 "$out/$arch/log"
        echo "check-ports: $arch failed; its log is $out/$arch/log" >&2
        status=1
    fi
done
exit $status
