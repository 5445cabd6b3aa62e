#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The per-machine MSI as an administrator deploys it, in the Wine session of wine.sh:
#   msi.sh RUXAMO-2.20.MSI BUILD_DIR
# First the package read by Windows Installer's rules (msi_rules.py, no Wine).
# Then a refusal on Windows 8.1 (as winecfg sets it), nothing installed.
# A silent install (msiexec /i /qn): the files in Program Files\RUXAMO, the
# all-users shortcut, one Apps entry; the installed program started; a silent
# uninstall (/x /qn) that leaves nothing. Then a later version, built here from
# the same sources with the build's own arguments, over this one: it replaces
# it, one entry left, and its uninstall leaves nothing either.
set -euo pipefail
msi=$1 out=$2
: "${RUXAMO_WINE_SESSION:?run under tests/wine/wine.sh}"
. "$(dirname "$0")/../../scripts/xsession.sh"
log=$RUXAMO_WINE_SESSION/msi.log
work=$RUXAMO_WINE_SESSION/msi
mkdir -p "$work"
drive=$WINEPREFIX/drive_c
dir="$drive/Program Files/RUXAMO"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/RUXAMO.lnk"
# Wine 8's msi puts ProgramMenuFolder in the user's profile even with ALLUSERS=1;
# Windows puts it in ProgramData. The package's own declaration is checked below.
wine_shortcut="$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RUXAMO.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
mapfile -t args <"$out/msi-args.txt"
setting() { printf '%s\n' "${args[@]}" | sed -n "s/^$1=//p"; }
program=''
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

quiet() { "$@" </dev/null >>"$log" 2>&1; }
# The Apps entries named RUXAMO: "KEY|NAME|TYPE VALUE" lines.
entries() {
  LANG=C LC_ALL=C wine reg query "$uninstall" /s </dev/null 2>>"$log" | tr -d '\r' |
    awk '/^HKEY/ { key = $0; next }
         /^ +[^ ]+ +REG_[A-Z_]+/ {
           value = $0
           sub(/^ +[^ ]+ +REG_[A-Z_]+ */, "", value)
           line[++n] = key "|" $1 "|" $2 " " value
           if ($1 == "DisplayName" && value == "RUXAMO") found[key] = 1
         }
         END { for (i = 1; i <= n; i++) { split(line[i], part, "|"); if (part[1] in found) print line[i] } }'
}
entry_count() { entries | cut -d'|' -f1 | sort -u | grep -c . || true; }
value() { entries | awk -F'|' -v n="$1" '$2 == n { print $3 }'; }
nothing_left() {
  [ ! -e "$dir" ] || fail "left behind in Program Files: $(ls -A "$dir")"
  { [ ! -e "$shortcut" ] && [ ! -e "$wine_shortcut" ]; } || fail "the Start-menu shortcut is left"
  [ "$(entry_count)" = 0 ] || fail "an Apps entry is left: $(entries | head -n 3)"
  # The shortcut's key path.
  ! LANG=C wine reg query 'HKCU\Software\RUXAMO' /v StartMenuShortcut </dev/null >/dev/null 2>&1 ||
    fail "the shortcut's value under HKCU\\Software\\RUXAMO is left"
  # Windows Installer keeps a copy of each installed package: it goes too.
  [ "$(cached_packages)" = "$cached" ] ||
    fail "a package is left in C:\\windows\\Installer"
}
cached_packages() {
  local n=0 package
  for package in "$drive/windows/Installer"/*.msi; do [ ! -e "$package" ] || n=$((n + 1)); done
  echo "$n"
}
cached=$(cached_packages)

echo "== Windows Installer's rules"
python3 "$(dirname "$0")/msi_rules.py" "$msi" 2.20 || fail "the package breaks the rules above"

echo "== a per-machine package"
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the package does not set ALLUSERS=1"
msiinfo export "$msi" Shortcut | tr -d '\r' | grep -q $'^StartMenu\tProgramMenuFolder\tRUXAMO\t' ||
  fail "the package has no shortcut RUXAMO in ProgramMenuFolder"
msiinfo export "$msi" Directory | tr -d '\r' | grep -qx $'INSTALLDIR\tProgramFiles64Folder\tRUXAMO' ||
  fail "the package does not install into Program Files\\RUXAMO"
# Every version carries this one: a new one would install beside the old.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'UpgradeCode\t{5B0D8E2A-7C41-4F3A-9E65-2D1B7A4C9F30}' ||
  fail "the UpgradeCode is not the fixed one"

echo "== refused on Windows 8.1"
quiet wine winecfg -v win81
status=0
quiet wine msiexec /i "$msi" /qn || status=$?
quiet wine winecfg -v win10
# 1603 (a fatal error), of which a Linux exit status keeps the low byte.
[ "$status" = $((1603 % 256)) ] || fail "msiexec /i on Windows 8.1 returned $status, not 1603 (67)"
[ ! -e "$dir" ] && [ "$(entry_count)" = 0 ] || fail "msiexec /i on Windows 8.1 installed something"

echo "== msiexec /i /qn"
quiet wine msiexec /i "$msi" /qn || fail "msiexec /i returned $?"
cmp -s "$dir/ruxamo.exe" "$out/ruxamo.exe" || fail "Program Files\\RUXAMO\\ruxamo.exe is not the one built"
[ -f "$dir/LICENSE.txt" ] || fail "no LICENSE.txt in Program Files\\RUXAMO"
[ -f "$shortcut" ] || shortcut=$wine_shortcut
[ -f "$shortcut" ] || fail "no Start-menu shortcut RUXAMO"
grep -aq 'Program Files\\RUXAMO\\ruxamo.exe' "$shortcut" || fail "the shortcut does not lead to ruxamo.exe"
[ "$(entry_count)" = 1 ] || fail "$(entry_count) Apps entries, not 1"
while IFS='|' read -r name expected; do
  got=$(value "$name")
  [ "$got" = "$expected" ] || fail "$name is '$got', not '$expected'"
done <<TABLE
DisplayVersion|REG_SZ 2.20
InstallLocation|REG_SZ C:\\Program Files\\RUXAMO\\
Publisher|REG_SZ The RUXAMO authors
URLInfoAbout|REG_SZ $(setting AboutUrl)
HelpLink|REG_SZ $(setting HelpUrl)
Contact|REG_SZ $(setting Contact)
TABLE
first=$(entries | cut -d'|' -f1 | sort -u)

echo "== the installed program starts"
wine "$dir/ruxamo.exe" </dev/null >>"$log" 2>&1 &
program=$!
window=$(find_window 30 --onlyvisible --name '^Programme RUXAMO$') || fail "no window 'Programme RUXAMO' within 30 s"
sleep 0.5
import -window root "$out/msi-installed.png"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
box=$(find_window 10 --onlyvisible --name '^Information$') || fail "no farewell box"
xdotool windowactivate --sync "$box" key Return
status=0
wait "$program" || status=$?
program=''
[ "$status" = 1 ] || fail "the program ended with status $status, not 1"

echo "== msiexec /x /qn"
quiet wine msiexec /x "$msi" /qn || fail "msiexec /x returned $?"
nothing_left

echo "== a later version replaces this one"
python3 "$(dirname "$0")/../../res/win32/make_msi.py" "$work/ruxamo-2.21.msi" 2.21 "${args[@]}" \
  >>"$log" 2>&1 || fail "the later MSI could not be built"
quiet wine msiexec /i "$msi" /qn || fail "msiexec /i returned $?"
quiet wine msiexec /i "$work/ruxamo-2.21.msi" /qn || fail "msiexec /i of 2.21 returned $?"
[ "$(entry_count)" = 1 ] || fail "$(entry_count) Apps entries after the upgrade, not 1"
[ "$(value DisplayVersion)" = "REG_SZ 2.21" ] || fail "DisplayVersion is '$(value DisplayVersion)' after the upgrade"
[ "$(entries | cut -d'|' -f1 | sort -u)" != "$first" ] || fail "2.21 has the product code of 2.20"
cmp -s "$dir/ruxamo.exe" "$out/ruxamo.exe" || fail "no ruxamo.exe after the upgrade"
[ -f "$shortcut" ] || fail "no shortcut after the upgrade"
quiet wine msiexec /x "$work/ruxamo-2.21.msi" /qn || fail "msiexec /x of 2.21 returned $?"
nothing_left
echo "installed, started, uninstalled, upgraded, uninstalled; nothing left"
