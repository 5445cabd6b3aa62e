#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The per-user installer as a user runs it, in the Wine session of wine.sh:
#   installer.sh SETUP.EXE PROBE.EXE BUILD_DIR
# A silent install into a chosen folder; the installer's pages over it (the
# licence, Cancel asking first, the folder remembered, distinct Alt letters),
# one copy and one Apps entry afterwards; a move to another folder; the Apps
# entry and the shortcut; the installed program started; install and uninstall
# while it runs (asked with Retry/Cancel, refused with a non-zero status when
# silent, nothing changed either way); then an uninstall as the Apps list runs
# it, after which nothing of RUXAMO is left and the user's programs folder is.
# In between, every install that cannot be done changes nothing, silently (an
# exit code of its own) and in the GUI (a French message): a folder that cannot
# be written or has a file in its way, a full disk, a disk that fills while the
# files are written, a later version installed, Windows older than 10.
# Runs as root: the disks are small tmpfs mounts, mapped as drive letters.
# Screenshots of the pages and boxes go to BUILD_DIR/installer-*.png.
set -euo pipefail
setup=$1 probe=$2 out=$3
: "${RUXAMO_WINE_SESSION:?run under tests/wine/wine.sh}"
# wait_for TENTHS COMMAND..., find_window SECONDS SEARCH...
. "$(dirname "$0")/../../scripts/xsession.sh"
log=$RUXAMO_WINE_SESSION/installer.log
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RUXAMO'
user=$(id -un)
user_dir=$WINEPREFIX/drive_c/users/$user
programs=$user_dir/AppData/Local/Programs
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RUXAMO.lnk"
chosen_win='C:\Outils\RUXAMO' chosen=$WINEPREFIX/drive_c/Outils/RUXAMO
moved_win='C:\Logiciels\RUXAMO' moved=$WINEPREFIX/drive_c/Logiciels/RUXAMO
title='Installation de RUXAMO 2.20' un_title='Désinstallation de RUXAMO 2.20'
# The settings the Apps entry and the shortcut carry, as the build gave them to the MSI.
setting() { sed -n "s/^$1=//p" "$out/msi-args.txt"; }
program=''
drives=$RUXAMO_WINE_SESSION/drives
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  local d
  for d in "$drives"/*; do mountpoint -q "$d" && umount "$d"; done
  return 0
}
trap cleanup EXIT

on_failure() { import -window root "$out/installer-failure.png" 2>/dev/null || true; }
# Wine's own commands: stdio to the log, so no child keeps the test's pipes.
quiet() { "$@" </dev/null >>"$log" 2>&1; }
# reg prints in a Windows code page otherwise.
reg_value() { LANG=C LC_ALL=C wine reg query "$key" /v "$1" </dev/null 2>>"$log" | tr -d '\r' |
  sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"; }
has_key() { LANG=C wine reg query "$key" </dev/null >/dev/null 2>&1; }
probe() { wine "$probe" "$@" </dev/null 2>>"$log"; }
# shows TITLE TEXT: a window so titled shows a control with that text.
shows() { probe list "$1" | grep -qF -- "$2"; }
wait_shows() { wait_for 200 shows "$1" "$2" || fail "no '$2' in a window '$1' within 20 s"; }
shot() { import -window root "$out/installer-$1.png"; }
# A running installer's status, once it has ended.
finished() { ! kill -0 "$1" 2>/dev/null; }
wait_end() {
  wait_for 300 finished "$1" || fail "$2 did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" = 0 ] || fail "$2 ended with status $status"
}
# The state that a refused run must leave as it was: the files, the shortcut,
# the whole Apps entry.
state() {
  stat -c '%n %s %Y' "$dir"/* "$shortcut"
  md5sum "$dir"/*
  LANG=C wine reg query "$key" </dev/null 2>>"$log" | tr -d '\r'
}
# The Windows path of a folder in the prefix, as the installer writes it.
# Read until it is there: once, on 2 busy cores, a `wine reg` run just after
# the installer ended read something else, and the next read the right value.
location_is() { location=$(reg_value InstallLocation); [ "$location" = "REG_SZ $1" ]; }
installed_in() { wait_for 50 location_is "$1" || fail "InstallLocation is '$location', not '$1'"; }
one_copy_in() {
  local where=$1 win=$2 other
  for file in ruxamo.exe uninstall.exe LICENSE.txt; do
    [ -f "$where/$file" ] || fail "$file is not in $where"
  done
  for other in "$programs/RUXAMO" "$chosen" "$moved"; do
    [ "$other" = "$where" ] || [ ! -e "$other" ] || fail "a second copy is left in $other"
  done
  installed_in "$win"
  # The Apps list reads one key per program: no other RUXAMO entry beside it.
  [ "$(LANG=C wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' </dev/null 2>>"$log" |
    tr -d '\r' | grep -ci 'ruxamo')" = 1 ] || fail "not exactly one Apps entry"
  grep -aqF "${win#C:}\\ruxamo.exe" "$shortcut" || fail "the shortcut does not lead to $win\\ruxamo.exe"
}
# The letters that a page's buttons mark with "&", one a line.
letters() { probe list "$1" | awk -F'\t' '$2 == "Button" && $3 ~ /&/ { sub(/^[^&]*&/, "", $3); print tolower(substr($3, 1, 1)) }'; }
# The user's own programs folder, as Windows has it: not the uninstaller's to remove.
mkdir -p "$programs"

# Sharp at 125-150 %: the installer's manifest says it scales itself.
grep -aqE '<dpiAware[^>]*>true</dpiAware>' "$setup" || fail "the installer is not DPI-aware"

echo "== silent install into a chosen folder"
quiet wine "$setup" /S "/D=$chosen_win" || fail "the installer returned $?"
dir=$chosen
one_copy_in "$chosen" "$chosen_win"

echo "== the installer's pages, over that install"
wine "$setup" </dev/null >>"$log" 2>&1 &
gui=$!
wait_shows "$title" "Bienvenue dans le programme d'installation de RUXAMO 2.20"
shows "$title" "RUXAMO 2.20" || fail "no branding line RUXAMO 2.20"
! shows "$title" "Nullsoft" || fail "the branding line names the install system"
shot welcome
probe click "$title" 1
wait_shows "$title" "GNU GENERAL PUBLIC LICENSE"
shows "$title" "Version 3, 29 June 2007" || fail "the licence page does not show the GPL's version 3"
wait_shows "$title" $'1037\tStatic\tLicence'
shot licence
# Cancel asks first; "Non" goes back to the page.
probe click "$title" 2
wait_shows "$title" "Êtes-vous sûr de vouloir quitter l'installation de RUXAMO 2.20 ?"
shot cancel
probe click "$title" 7
wait_for 100 bash -c "! wine '$probe' list '$title' </dev/null 2>/dev/null | grep -q 'Êtes-vous sûr'" ||
  fail "the Cancel box did not close on Non"
shows "$title" "GNU GENERAL PUBLIC LICENSE" || fail "Non did not stay on the licence page"
probe click "$title" 1
wait_shows "$title" "Choisissez le dossier d'installation"
shows "$title" $'1019\tEdit\t'"$chosen_win" || fail "the folder page does not offer the last folder, $chosen_win"
shows "$title" "&Parcourir…" || fail "Parcourir does not mark its P"
marks=$(letters "$title")
[ "$(wc -l <<<"$marks")" -ge 3 ] || fail "too few buttons with a letter: $marks"
[ -z "$(sort <<<"$marks" | uniq -d)" ] || fail "the folder page's buttons share a letter: $(tr '\n' ' ' <<<"$marks")"
shot folder
# Alt+P, as a user presses it, opens the folder browser; Esc closes it.
setup_window=$(find_window 10 --onlyvisible --name "^$title") || fail "no X window for the installer"
xdotool windowactivate --sync "$setup_window" key --clearmodifiers alt+p
browser=$(find_window 10 --onlyvisible --name '^Parcourir les dossiers$') || fail "Alt+P did not open the folder browser"
shot browse
xdotool windowactivate --sync "$browser" key Escape
wait_for 100 bash -c "! xdotool search --onlyvisible --name '^Parcourir les dossiers$' >/dev/null 2>&1" ||
  fail "Esc did not close the folder browser"
shows "$title" $'1019\tEdit\t'"$chosen_win" || fail "the folder browser changed the folder"
probe click "$title" 1
wait_shows "$title" "Fin de l'installation de RUXAMO 2.20"
probe click "$title" 1203 # no start afterwards
shot finish
probe click "$title" 1
wait_end "$gui" "the installer"
one_copy_in "$chosen" "$chosen_win"

echo "== an install into another folder moves it"
quiet wine "$setup" /S "/D=$moved_win" || fail "the installer returned $?"
dir=$moved
one_copy_in "$moved" "$moved_win"
[ -d "${chosen%/*}" ] || fail "the move removed the parent of the old folder"

echo "== Apps entry and shortcut"
cmp -s "$dir/ruxamo.exe" "$(dirname "$setup")/ruxamo.exe" || fail "the installed ruxamo.exe is not the one built"
while IFS='|' read -r name expected; do
  got=$(reg_value "$name")
  [ "$got" = "$expected" ] || fail "$name is '$got', not '$expected'"
done <<TABLE
DisplayName|REG_SZ RUXAMO
DisplayVersion|REG_SZ 2.20
Publisher|REG_SZ The RUXAMO authors
DisplayIcon|REG_SZ $moved_win\\ruxamo.exe,0
UninstallString|REG_SZ "$moved_win\\uninstall.exe"
QuietUninstallString|REG_SZ "$moved_win\\uninstall.exe" /S
URLInfoAbout|REG_SZ $(setting AboutUrl)
HelpLink|REG_SZ $(setting HelpUrl)
Contact|REG_SZ $(setting Contact)
TABLE
size=$(reg_value EstimatedSize)
[[ $size =~ ^REG_DWORD\ 0x[0-9a-f]+$ ]] || fail "EstimatedSize is '$size'"
((${size#REG_DWORD } >= $(du -sk "$dir" | cut -f1) / 2)) || fail "EstimatedSize $size is too small"
# The link keeps its description in UTF-16.
python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' \
  "$shortcut" "$(setting Description)" || fail "the shortcut has no description '$(setting Description)'"

echo "== installs that cannot be done change nothing"
# R: full, S: with room for the program's files but not the uninstaller (the
# disk fills while they are written), T: read-only; a file where a folder
# of the path should be (Wine as root ignores permissions).
page_kib() { echo $((($(stat -c %s "$1") + 4095) / 4096 * 4)); }
room=$(($(page_kib "$dir/ruxamo.exe") + $(page_kib "$dir/LICENSE.txt") + 8))
mkdir -p "$drives/r" "$drives/s" "$drives/t"
mount -t tmpfs -o size=64k tmpfs "$drives/r" || fail "cannot mount a small disk (run as root)"
mount -t tmpfs -o "size=${room}k" tmpfs "$drives/s"
mount -t tmpfs -o ro,size=1m tmpfs "$drives/t"
for d in r s t; do ln -sfn "$drives/$d" "$WINEPREFIX/dosdevices/$d:"; done
: >"$WINEPREFIX/drive_c/Comptabilité"
empty_drives() { [ -z "$(find "$drives"/[rst] -mindepth 1)" ] || fail "left on a drive: $(find "$drives" -mindepth 2)"; }
before=$(state)
while IFS='|' read -r where code why; do
  status=0
  quiet wine "$setup" /S "/D=$where" || status=$?
  [ "$status" = "$code" ] || fail "a silent install into $where ($why) returned $status, not $code"
  [ "$(state)" = "$before" ] || fail "a silent install into $where ($why) changed: $(diff <(echo "$before") <(state))"
  empty_drives
done <<'TABLE'
C:\Comptabilité\RUXAMO|3|a file where a folder should be
R:\RUXAMO|3|a full disk
S:\RUXAMO|3|a disk that fills while writing
T:\RUXAMO|3|a read-only disk
Relatif\RUXAMO|3|not a full path
TABLE
# The GUI: the folder page's Installer, then what each stop says.
to_folder_page() {
  wine "$setup" </dev/null >>"$log" 2>&1 &
  gui=$!
  wait_shows "$title" "Bienvenue"
  probe click "$title" 1
  wait_shows "$title" "GNU GENERAL PUBLIC LICENSE"
  probe click "$title" 1
  wait_shows "$title" "Choisissez le dossier d'installation"
}
choose() { probe settext "$title" 1019 "$1" || fail "no folder field"; sleep 0.3; }
cancel_setup() {
  probe click "$title" 2
  wait_shows "$title" "Êtes-vous sûr de vouloir quitter"
  probe click "$title" 6
  wait_for 100 finished "$gui" || fail "the installer did not end"
  wait "$gui" || true
}
to_folder_page
# NSIS's own check: no Installer for a path through a file, or too little room.
for where in 'C:\Comptabilité\RUXAMO' 'R:\RUXAMO'; do
  choose "$where"
  shows "$title" $'1\tButton\t&Installer\tdisabled' || fail "Installer is enabled for $where"
done
shows "$title" "Espace disponible : 64.0 Ko" || fail "the folder page does not show the full disk's space"
shot folder-full
choose 'T:\RUXAMO'
probe click "$title" 1
wait_shows "$title" "RUXAMO ne peut pas être installé dans « T:\\RUXAMO » : vous ne pouvez pas écrire dans le dossier « T:\\ ». Choisissez un autre dossier."
shot folder-read-only
probe click "$title" 1
wait_for 100 bash -c "! wine '$probe' list '$title' </dev/null 2>/dev/null | grep -q 'Choisissez un autre dossier'" ||
  fail "the read-only box did not close"
shows "$title" "Choisissez le dossier d'installation" || fail "the read-only refusal left the folder page"
choose 'S:\RUXAMO'
probe click "$title" 1
wait_shows "$title" "RUXAMO n'a pas pu être écrit dans « S:\\RUXAMO » (le disque est-il plein ?) : rien n'a été installé ni changé."
shot disk-filled
probe click "$title" 1
wait_shows "$title" "Rien n'a été installé ni changé."
shot disk-filled-stopped
probe click "$title" 2
wait_for 100 finished "$gui" || fail "the installer did not end after the full disk"
wait "$gui" || true
[ "$(state)" = "$before" ] || fail "a refused GUI install changed: $(diff <(echo "$before") <(state))"
empty_drives
rm "$WINEPREFIX/drive_c/Comptabilité"

# A later version installed: asked in the GUI, refused when silent (4).
LANG=C wine reg add "$key" /v DisplayVersion /d 2.21 /f </dev/null >>"$log" 2>&1
before=$(state)
status=0
quiet wine "$setup" /S || status=$?
[ "$status" = 4 ] || fail "a silent install over 2.21 returned $status, not 4"
[ "$(state)" = "$before" ] || fail "a silent install over 2.21 changed: $(diff <(echo "$before") <(state))"
wine "$setup" </dev/null >>"$log" 2>&1 &
gui=$!
wait_shows "$title" "RUXAMO 2.21, plus récent, est installé. Le remplacer par RUXAMO 2.20, plus ancien ?"
shot newer-installed
probe click "$title" 7 # Non
wait_for 100 finished "$gui" || fail "the installer did not end on Non"
status=0
wait "$gui" || status=$?
[ "$status" = 4 ] || fail "Non over 2.21 ended with $status, not 4"
[ "$(state)" = "$before" ] || fail "Non over 2.21 changed: $(diff <(echo "$before") <(state))"
LANG=C wine reg add "$key" /v DisplayVersion /d 2.20 /f </dev/null >>"$log" 2>&1

# Windows 8.1, as winecfg sets it: refused (5) with a message.
quiet wine winecfg -v win81
before=$(state)
status=0
quiet wine "$setup" /S || status=$?
[ "$status" = 5 ] || fail "a silent install on Windows 8.1 returned $status, not 5"
wine "$setup" </dev/null >>"$log" 2>&1 &
gui=$!
wait_shows "$title" "RUXAMO 2.20 demande Windows 10 ou une version plus récente de Windows : rien n'a été installé."
shot windows-8
probe click "$title" 1
wait_for 100 finished "$gui" || fail "the installer did not end on Windows 8.1"
status=0
wait "$gui" || status=$?
[ "$status" = 5 ] || fail "the installer on Windows 8.1 ended with $status, not 5"
[ "$(state)" = "$before" ] || fail "the installer on Windows 8.1 changed: $(diff <(echo "$before") <(state))"
quiet wine winecfg -v win10
echo "refused, with nothing changed: a file in the way, full, filling and read-only disks, a relative path, a later version, Windows 8.1"

echo "== the installed program starts"
wine "$dir/ruxamo.exe" </dev/null >>"$log" 2>&1 &
program=$!
window=$(find_window 30 --onlyvisible --name '^Programme RUXAMO$') || fail "no window 'Programme RUXAMO' within 30 s"
sleep 0.5
import -window root "$out/installed.png"

echo "== while it runs, silently: refused, nothing changed"
before=$(state)
status=0
quiet wine "$setup" /S || status=$?
[ "$status" != 0 ] || fail "a silent install over the running program reported success"
[ "$(state)" = "$before" ] || fail "a refused install changed: $(diff <(echo "$before") <(state))"
status=0
quiet wine "$dir/uninstall.exe" /S "_?=$moved_win" || status=$?
[ "$status" != 0 ] || fail "a silent uninstall of the running program reported success"
[ "$(state)" = "$before" ] || fail "a refused uninstall changed: $(diff <(echo "$before") <(state))"

echo "== while it runs, uninstalling asks; Annuler leaves it all"
wine "$dir/uninstall.exe" </dev/null >>"$log" 2>&1 &
wait_shows "$un_title" "&Désinstaller"
probe click "$un_title" 1
wait_shows "$un_title" "RUXAMO est ouvert. Fermez-le, puis réessayez pour continuer la désinstallation, ou annulez pour l'abandonner."
shot uninstall-running
probe click "$un_title" 2
wait_shows "$un_title" "Rien n'a été désinstallé."
shot uninstall-stopped
# Stopped, only Annuler is enabled.
probe click "$un_title" 2
wait_for 100 bash -c "! wine '$probe' list '$un_title' </dev/null >/dev/null 2>&1" || fail "the uninstaller did not close"
[ "$(state)" = "$before" ] || fail "a cancelled uninstall changed: $(diff <(echo "$before") <(state))"

echo "== while it runs, installing asks; Réessayer once it is closed goes on"
wine "$setup" </dev/null >>"$log" 2>&1 &
gui=$!
running="RUXAMO est ouvert. Fermez-le, puis réessayez pour continuer l'installation, ou annulez pour l'abandonner."
wait_shows "$title" "Bienvenue"
probe click "$title" 1
wait_shows "$title" "GNU GENERAL PUBLIC LICENSE"
probe click "$title" 1
wait_shows "$title" "Choisissez le dossier d'installation"
probe click "$title" 1
wait_shows "$title" "$running"
shot install-running
# Still open: asked again.
probe click "$title" 4
sleep 1
wait_shows "$title" "$running"
[ "$(state)" = "$before" ] || fail "the install changed files while the program ran"
# Its close box, as a user would: the farewell, then status 1.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
box=$(find_window 10 --onlyvisible --name '^Information$') || fail "no farewell box"
xdotool windowactivate --sync "$box" key Return
status=0
wait_for 100 finished "$program" || fail "the program did not end"
wait "$program" || status=$?
program=''
[ "$status" = 1 ] || fail "the program ended with status $status, not 1"
probe click "$title" 4
wait_shows "$title" "Fin de l'installation de RUXAMO 2.20"
probe click "$title" 1203
probe click "$title" 1
wait_end "$gui" "the installer"
one_copy_in "$moved" "$moved_win"

echo "== silent uninstall, as the Apps list runs it"
# It copies itself to a temporary folder and returns at once: wait for its work.
quiet wine "$dir/uninstall.exe" /S || fail "the uninstaller returned $?"
gone() { [ ! -e "$dir" ] && [ ! -e "$shortcut" ] && ! has_key; }
wait_for 300 gone || fail "left behind: $(ls -A "$dir" 2>/dev/null) $(ls "$shortcut" 2>/dev/null)"
[ -d "$programs" ] || fail "the uninstaller removed the user's programs folder"
[ -d "${moved%/*}" ] || fail "the uninstaller removed the parent of its folder"
echo "pages, upgrade in place, move, refusals while running, uninstall: all as expected"
