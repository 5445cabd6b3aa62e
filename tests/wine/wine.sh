#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Runs a command in a private Wine session and ends every Wine process of it:
#   tests/wine/wine.sh COMMAND [ARGS...]
# The command gets a fresh 64-bit prefix and home (WINEPREFIX, HOME), Wine's own
# fonts in the prefix, French (fr_FR.UTF-8), and DISPLAY: its own Xvfb with
# openbox. Wine's servers are started here first, outside the command: they keep
# the pipes of whoever starts them, and a test harness would wait on them.
# Set RUXAMO_WINE_KEEP=1 to keep the session's folder for a look afterwards.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  echo "wine.sh: the locale fr_FR.UTF-8 is missing: run scripts/deps.sh" >&2
  exit 2
fi

session=$(mktemp -d "${TMPDIR:-/tmp}/ruxamo-wine.XXXXXX")
mkdir -p "$session/x"
# Our own display and openbox, started as for every window test.
# shellcheck source=scripts/xsession.sh
. "$(dirname "$0")/../../scripts/xsession.sh"
# The X session is not Wine's: started before the mark below, ended on its own.
trap 'stop_x_session; rm -rf "$session"' EXIT
# A signal ends the run through the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
start_x_session "$session/x" || { echo "wine.sh: no X session could be started" >&2; exit 1; }

export RUXAMO_WINE_SESSION=$session
export WINEPREFIX=$session/prefix HOME=$session/home WINEARCH=win64 WINEDEBUG=-all
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
# No Mono or Gecko prompts; nothing written to the user's menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
unset LANGUAGE WINESERVER WINELOADER
mkdir -p "$HOME" "$WINEPREFIX"

# Ours are the processes that carry this session's folder in their environment.
session_pids() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" != $$ ] || continue
    grep -qzx "RUXAMO_WINE_SESSION=$session" "$environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

finish() {
  local status=$? pids=()
  trap - EXIT INT TERM HUP
  [ -z "$command_pid" ] || kill "$command_pid" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    mapfile -t pids < <(session_pids)
    [ ${#pids[@]} -eq 0 ] && break
    sleep 0.1
  done
  if [ ${#pids[@]} -gt 0 ]; then
    echo "wine.sh: killing what outlived wineserver -k: ${pids[*]}" >&2
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  stop_x_session
  if [ "${RUXAMO_WINE_KEEP:-}" = 1 ]; then
    echo "wine.sh: session kept in $session" >&2
  else
    rm -rf "$session"
  fi
  exit "$status"
}
command_pid=""
trap finish EXIT

# The server first, persistent for the whole session, then the prefix.
wineserver -p </dev/null >/dev/null 2>&1
if ! timeout 180 wineboot -i </dev/null >"$session/wineboot.log" 2>&1; then
  echo "wine.sh: wineboot failed:" >&2
  tail -n 20 "$session/wineboot.log" >&2
  exit 1
fi
# Wine 8 does not find Debian's fonts-wine by itself: MS Sans Serif would fall
# back to another font at another text height.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# A new prefix says Windows 8.1; the program and its installers need 10, set
# as winecfg sets it (the version Wine reports and the registry's values).
timeout 60 wine winecfg -v win10 </dev/null >/dev/null 2>&1
# Wine has no "Microsoft Sans Serif", and its substitute is wider; its own
# TrueType "MS Sans Serif" has the metrics of the design, as Windows' metric
# compatibility has it.
timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'Microsoft Sans Serif' /d 'MS Sans Serif' /f </dev/null >/dev/null 2>&1
timeout 60 wine cmd /c exit </dev/null >/dev/null 2>&1

# In the background, so that a signal is handled at once, not when it ends.
"$@" <&0 &
command_pid=$!
wait "$command_pid"
