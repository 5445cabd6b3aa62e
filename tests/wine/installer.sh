#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The installer as a user runs it, silently, in the Wine session of wine.sh:
#   installer.sh SETUP.EXE SCREENSHOT.png
# Installs, checks the files, the Start-menu shortcut and the Apps entry,
# starts the installed program and leaves it by its close box, then uninstalls
# as the Apps list does and checks that nothing is left.
set -euo pipefail
setup=$1 shot=$2
: "${RUXAMO_WINE_SESSION:?run under tests/wine/wine.sh}"
log=$RUXAMO_WINE_SESSION/installer.log
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RUXAMO'
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
programs=$user_dir/AppData/Local/Programs
dir=$programs/RUXAMO
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RUXAMO.lnk"
program=''
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*"; exit 1; }
# Wine's own commands: stdio to the log, so no child keeps the test's pipes.
quiet() { "$@" </dev/null >>"$log" 2>&1; }
# reg prints in a Windows code page otherwise.
reg_value() { LANG=C LC_ALL=C wine reg query "$key" /v "$1" </dev/null 2>>"$log" | tr -d '\r' |
  sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"; }
# wait_for SECONDS COMMAND...: polls the command until it succeeds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do ((--tries > 0)) || return 1; sleep 0.1; done
}

echo "== silent install"
quiet wine "$setup" /S || fail "the installer returned $?"
for file in ruxamo.exe uninstall.exe LICENSE.txt; do
  [ -f "$dir/$file" ] || fail "$file is not in $dir"
done
cmp -s "$dir/ruxamo.exe" "$(dirname "$setup")/ruxamo.exe" || fail "the installed ruxamo.exe is not the one built"
[ -f "$shortcut" ] || fail "no Start-menu shortcut RUXAMO"
# The link's target path is stored as plain text.
grep -aq 'Programs\\RUXAMO\\ruxamo.exe' "$shortcut" || fail "the shortcut does not lead to ruxamo.exe"

echo "== Apps entry"
install_dir="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\RUXAMO"
while IFS='|' read -r name expected; do
  got=$(reg_value "$name")
  [ "$got" = "$expected" ] || fail "$name is '$got', not '$expected'"
done <<TABLE
DisplayName|REG_SZ RUXAMO
DisplayVersion|REG_SZ 2.20
Publisher|REG_SZ The RUXAMO authors
DisplayIcon|REG_SZ $install_dir\\ruxamo.exe,0
UninstallString|REG_SZ "$install_dir\\uninstall.exe"
TABLE
size=$(reg_value EstimatedSize)
[[ $size =~ ^REG_DWORD\ 0x[0-9a-f]+$ ]] || fail "EstimatedSize is '$size'"
((${size#REG_DWORD } >= $(du -sk "$dir" | cut -f1) / 2)) || fail "EstimatedSize $size is too small"

echo "== the installed program starts"
wine "$dir/ruxamo.exe" </dev/null >>"$log" 2>&1 &
program=$!
wait_for 30 xdotool search --onlyvisible --name '^Programme RUXAMO$' >/dev/null 2>&1 ||
  fail "no window 'Programme RUXAMO' within 30 s"
window=$(xdotool search --onlyvisible --name '^Programme RUXAMO$' | head -n1)
sleep 0.5
import -window root "$shot"
# Its close box, as a user would: the farewell, then status 1.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for 10 xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 || fail "no farewell box"
box=$(xdotool search --onlyvisible --name '^Information$' | head -n1)
xdotool windowactivate --sync "$box" key Return
status=0
wait_for 10 bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end"
wait "$program" || status=$?
program=''
[ "$status" = 1 ] || fail "the program ended with status $status, not 1"

echo "== silent uninstall, as the Apps list runs it"
# It copies itself to a temporary folder and returns at once: wait for its work.
quiet wine "$dir/uninstall.exe" /S || fail "the uninstaller returned $?"
gone() {
  [ ! -e "$dir" ] && [ ! -e "$shortcut" ] && ! LANG=C wine reg query "$key" </dev/null >/dev/null 2>&1
}
wait_for 30 gone || fail "left behind: $(ls -A "$dir" 2>/dev/null) $(ls "$shortcut" 2>/dev/null)"
[ ! -e "$programs" ] || [ -n "$(ls -A "$programs")" ] || fail "left an empty $programs"
echo "installed, started, ended with status 1, uninstalled; nothing left"
