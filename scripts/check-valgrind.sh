#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# One session of the real program under valgrind's memcheck, in a private X
# session driven by xdotool: a calculation, a refusal, an arithmetic fault, and
# the way out through "&Fin". Fails on any memory error (invalid read or write,
# use of uninitialised values, bad free) and on any definite leak that is not
# suppressed in scripts/valgrind.supp (system libraries only, each justified).
# The arithmetic is integer code, so the figures shown are those of a normal
# run; this checks memory, not results.
#   scripts/check-valgrind.sh [BUILD_DIR]    (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xsession.sh

build=${1:-build/release}
program=$build/ruxamo
[ -x "$program" ] || { echo "check-valgrind: $program is missing: build $build first" >&2; exit 2; }
# Everything is slow under memcheck: generous, but bounded, waits.
wait_s=${CHECK_VALGRIND_WAIT:-240}

tmp=$(mktemp -d)
vg_pid="" log=""
cleanup() {
  [ -z "$vg_pid" ] || kill -KILL "$vg_pid" 2>/dev/null || true
  stop_x_session
  rm -rf "$tmp"
}
trap cleanup EXIT
fail_prefix="check-valgrind:"
on_failure() {
  # What the screen showed, for the post-mortem.
  [ -z "${DISPLAY:-}" ] || import -window root "$build/check-valgrind-failure.png" 2>/dev/null &&
    echo "check-valgrind: screen saved in $build/check-valgrind-failure.png"
  [ -z "$log" ] || ! [ -s "$log" ] || tail -n 400 "$log"
}

# window TITLE: the id of the program's visible window of that exact title.
window() {
  find_window "$wait_s" --all --onlyvisible --pid "$vg_pid" --name "^$1\$"
}
# gone ID: waits until the window is no longer viewable.
gone() {
  local i
  for i in $(seq $((wait_s * 10))); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  fail "window $1 is still open after $wait_s s"
}
# accept TITLE: the modal box of that title appears; Enter closes it.
accept() {
  local box
  box=$(window "$1") || fail "no box \"$1\" within $wait_s s"
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
  gone "$box"
}
# fill LETTER TEXT: Alt+LETTER focuses a field through its label; its text is replaced.
fill() {
  xdotool key --clearmodifiers "alt+$1" ctrl+a BackSpace
  [ -z "$2" ] || xdotool type --delay 20 -- "$2"
}

start_x_session "$tmp"
valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --num-callers=40 \
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --suppressions=scripts/valgrind.supp --gen-suppressions=all \
  --log-file="$tmp/valgrind.%p.log" "$program" </dev/null >"$tmp/program.log" 2>&1 &
vg_pid=$!
# One log per process: libdbus forks a helper, whose exit memcheck reports too.
log=$tmp/valgrind.$vg_pid.log

main=$(window "Programme RUXAMO") || fail "no window \"Programme RUXAMO\" within $wait_s s"
xdotool windowactivate --sync "$main"

# A calculation: HT 100 at 20 %. Alt+A "animates" a click for a tenth of a
# second and a second Alt+A within it is the same click, so wait until the
# calculation has filled "Montant TTC" (its text, read through the clipboard).
fill h 100
fill t 20
xdotool key --clearmodifiers alt+a
for i in $(seq $((wait_s * 2))); do
  xdotool key --clearmodifiers alt+c ctrl+a ctrl+c
  ttc=$(timeout 10 xclip -o -selection clipboard 2>/dev/null) || ttc=""
  [ -z "$ttc" ] || break
  sleep 0.5
done
[ -n "$ttc" ] || fail "the calculation did not fill \"Montant TTC\" within $wait_s s"
echo "   calculated, Montant TTC: $ttc"
# A refusal: all four fields are now filled in.
xdotool key --clearmodifiers alt+a
accept "Information"

# A fault: rate -100 % with TTC 50 divides by zero; the error box carries the
# application's title.
fill h ""
fill t -100
fill m ""
fill c 50
xdotool windowactivate --sync "$main" key --clearmodifiers alt+a
accept "Ruxamo"

# Out through "&Fin", tenth in the tab order from the first field, then the farewell box.
xdotool windowactivate --sync "$main" key --clearmodifiers alt+h
xdotool key --clearmodifiers --repeat 9 Tab
xdotool key --clearmodifiers space
accept "Information"

status=0
for _ in $(seq $((wait_s * 10))); do kill -0 "$vg_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vg_pid" 2>/dev/null && fail "the program did not end after the farewell box"
wait "$vg_pid" || status=$?
vg_pid=""

summary=$(grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$log" | sed 's/^==[0-9]*== *//')
echo "$summary"
[ "$status" -ne 99 ] || fail "memcheck found errors (unsuppressed ones are listed above with a suppression each)"
[ "$status" -eq 1 ] || { cat "$tmp/program.log" >&2; fail "exit status $status, expected 1"; }
echo "-- valgrind run passed"
