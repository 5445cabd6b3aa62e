# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Sourced by the scripts that start the real program: a private X session,
# Xvfb on a display it picks itself plus openbox, and its teardown.
#   start_x_session DIR   (exports DISPLAY; logs and runtime folder go in DIR)
#   stop_x_session
#   start_accessibility_buses DIR   (a D-Bus session bus and the AT-SPI bus, as a
#                                    desktop session starts them; 1 on failure,
#                                    the reason in DIR/why)
#   stop_accessibility_buses
# and the helpers the drivers share: wait_for, find_window, frame_of, fail.

x_xvfb_pid="" x_wm_pid=""

# One try: 0 when Xvfb answers and openbox manages the screen.
try_x_session() {
  local dir=$1 i
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  x_xvfb_pid=$!
  for i in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.05; done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >"$dir/why"; return 1; }
  export DISPLAY=":$(cat "$dir/display")"
  xprop -root >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer" >"$dir/why"; return 1; }
  HOME=$dir openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  x_wm_pid=$!
  for i in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$x_wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY" >"$dir/why"
  return 1
}

start_x_session() {
  local dir=$1 attempt
  # Qt wants a private runtime folder; no session bus or session manager.
  export XDG_RUNTIME_DIR=$dir/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
  # A server that dies at birth (say, a display taken in a race) gets a second chance.
  for attempt in 1 2 3; do
    try_x_session "$dir" && return 0
    echo "X session, try $attempt: $(cat "$dir/why")" >&2
    cat "$dir/xvfb.log" "$dir/openbox.log" 2>/dev/null | tail -n 5 >&2
    stop_x_session
  done
  return 1
}

stop_x_session() {
  local pid
  for pid in $x_wm_pid $x_xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  x_xvfb_pid="" x_wm_pid=""
  return 0
}

# wait_for TENTHS COMMAND...: polls COMMAND for up to TENTHS tenths of a second.
wait_for() {
  local tries=$1
  shift
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# find_window SECONDS SEARCH_ARGS...: the first window xdotool finds, polled for
# up to SECONDS. Not `xdotool search --sync`: a window that vanishes mid-search
# (a closing menu, say) makes that one die of BadWindow.
find_window() {
  local tries=$(($1 * 10)) id
  shift
  while ((tries-- > 0)); do
    id=$(xdotool search "$@" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

a_bus_pid="" a_launcher_pid=""

start_accessibility_buses() {
  local dir=$1
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$dir/bus" >"$dir/dbus.log" 2>&1 &
  a_bus_pid=$!
  wait_for 100 test -s "$dir/bus" ||
    { echo "the session bus did not start: $(cat "$dir/dbus.log")" >"$dir/why"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/launcher.log" 2>&1 &
  a_launcher_pid=$!
  wait_for 100 a11y_bus_is_up ||
    { echo "the AT-SPI bus launcher did not start: $(cat "$dir/launcher.log")" >"$dir/why"; return 1; }
}

a11y_bus_is_up() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}

stop_accessibility_buses() {
  local pid
  # The launcher takes its accessibility bus and the registry with it.
  for pid in $a_launcher_pid $a_bus_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  a_bus_pid="" a_launcher_pid=""
  return 0
}

# frame_of WINDOW: "X Y WIDTH HEIGHT" of the window's outer frame, the window
# manager's decorations (_NET_FRAME_EXTENTS) included.
frame_of() {
  local extents left right top bottom x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
      /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# fail MESSAGE...: says so on standard error after $fail_prefix ("FAIL:" unless
# the script sets another), runs the script's on_failure if it has one (its
# logs, a screenshot), and exits 1.
fail() {
  echo "${fail_prefix:-FAIL:} $*" >&2
  if declare -F on_failure >/dev/null; then on_failure >&2 || true; fi
  exit 1
}
