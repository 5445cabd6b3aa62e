#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# End to end: the real program in a real X server (Xvfb) under a window manager
# (openbox), driven with xdotool as a person would.
#   e2e.sh PROGRAM OUTPUT_FOLDER FIRST_CALCULATOR HOME_PAGE PROGRAM_PAGE MAIL_LINK FONTS
# (the three addresses as the link handler receives them, encoded; FONTS the
# folder of the tests' fontconfig files).
# Leaves ruxamo-window.png, ruxamo-usage.png and ruxamo-window-TAG.png (one per
# text height tried) in OUTPUT_FOLDER.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && [ "$E2E_TRACE" = x ] && set -x

# For find_window and wait_for.
. "$(dirname "$0")/../../scripts/xsession.sh"

program=$1
out_dir=$2
calculator=$3
expected_urls=$(printf '%s\n' "$4" "$5" "$6")
fonts=$7

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

on_failure() {
    [ ! -s "$work/stderr" ] || { echo "the program's standard error:"; cat "$work/stderr"; }
}
pass() { echo "ok: $*"; }
# With E2E_TRACE set, a screenshot of the screen into the output folder.
snap() { [ -z "${E2E_TRACE:-}" ] || import -window root "$out_dir/e2e-$1.png"; }

# A desktop of our own: nothing of the user's, a recording handler for web and
# mail links, a recording calculator first on PATH.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_DIRS=/usr/local/share:/usr/share
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID BROWSER QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_RUNTIME_DIR" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"
export PATH=$work/bin:/usr/bin:/bin
# Fonts of our own too: DejaVu Sans gives the layout's text height of 13.
export FONTCONFIG_FILE=$fonts/dejavu.conf

cat >"$work/bin/record-url" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$work/urls"
SCRIPT
cat >"$work/bin/$calculator" <<SCRIPT
#!/bin/sh
printf 'started %s\n' "\$#" >>"$work/calculator"
SCRIPT
chmod +x "$work/bin/record-url" "$work/bin/$calculator"
cat >"$XDG_DATA_HOME/applications/ruxamo-test-recorder.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$work/bin/record-url %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;
NoDisplay=true
DESKTOP
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=ruxamo-test-recorder.desktop
x-scheme-handler/https=ruxamo-test-recorder.desktop
x-scheme-handler/mailto=ruxamo-test-recorder.desktop
LIST

# The X server picks a free display itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# Openbox publishes its client list before it has finished starting; a window
# that asks to be mapped in the moments after that is dropped, and stays
# unmapped. Give it a second more.
wait_for 100 sh -c 'xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -q window' ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
sleep 1

program_pid=
window=
# start_program [VAR=VALUE...]: the program, with those in its environment.
start_program() {
    env "$@" "$program" >"$work/stdout" 2>"$work/stderr" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(find_window 20 --onlyvisible --name '^Programme RUXAMO$') ||
        fail "the window did not appear"
    # Openbox focuses a new window; wait until it has.
    wait_for 50 window_is_active "$window" || fail "the window did not get the focus"
}

# The outer frame, decorations included: x y width height.

frame_is_designed() { [ "$(frame_of "$window")" = "73 48 522 242" ]; }
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# The controls sit below the menu bar, whose height depends on the font; with
# the fonts of a Debian 12 desktop it is about 18 pixels, and every point
# clicked below stays inside its control for a few pixels either way.
menu=18

# Clicks at a point of the main window's client area.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"
}

clipboard_is() {
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# The farewell box, then exit status 1 and nothing on standard error.
expect_farewell() {
    local how=$1 key=$2 box status
    box=$(find_window 10 --onlyvisible --name '^Information$') ||
        fail "$how: no farewell box"
    [ "$(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')" = Information ] ||
        fail "$how: the box is not titled Information"
    wait_for 50 window_is_active "$box" || fail "$how: the farewell box did not get the focus"
    xdotool key "$key"
    status=0
    timeout 10 tail --pid="$program_pid" -f /dev/null || fail "$how: the program did not end"
    wait "$program_pid" || status=$?
    [ "$status" -eq 1 ] || fail "$how: exit status $status, not 1"
    [ ! -s "$work/stderr" ] || fail "$how: standard error: $(cat "$work/stderr")"
    pass "$how: farewell box, exit status 1, standard error empty"
}

# --- The window: title, frame, calculation, clipboard, menus, close box.
start_program
title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')
[ "$title" = "Programme RUXAMO" ] || fail "title is '$title'"
wait_for 50 frame_is_designed || fail "outer frame is $(frame_of "$window"), not 73 48 522 242"
pass "title '$title', outer frame at 73,48, 522x242"
# The desktop finds the entry by the window's class, the entry's own name.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\(.*\)"$/\1/p')
[ "$class" = fr.ruxamo.ruxamo ] || fail "WM_CLASS is $(xprop -id "$window" WM_CLASS)"
pass "WM_CLASS class $class, the desktop entry's name"

click_at 160 $((menu + 30)) # txt_hta
xdotool type --delay 30 100
xdotool key alt+t
xdotool type --delay 30 19.6
click_at 428 $((menu + 48)) # C&alculer
sleep 0.3
read -r fx fy fw fh <<<"$(frame_of "$window")"
import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage "$out_dir/ruxamo-window.png"
# Read the fields back as a person would: Ctrl+A Ctrl+C in one, the context
# menu's "Copier" in another.
xdotool key alt+c ctrl+a ctrl+c
wait_for 50 clipboard_is "          119.60" ||
    fail "TTC reads '$(xclip -o -selection clipboard 2>/dev/null)'"
xdotool key alt+h ctrl+a
click_at 160 $((menu + 30)) 3
sleep 0.5
import -window root "$work/context-menu.png"
xdotool key Down Down Return # past the greyed "Annuler", "Rétablir": "Couper", "Copier"
wait_for 50 clipboard_is "          100.00" ||
    { cp "$work/context-menu.png" "$out_dir/e2e-context-menu.png"; fail "HT reads '$(xclip -o -selection clipboard 2>/dev/null)'; see $out_dir/e2e-context-menu.png"; }
pass "100 and 19.6 typed, Calculer clicked: HT and TTC read back through the clipboard"
pass "screenshot $out_dir/ruxamo-window.png"

# The menus: "&Fichier" opened with the mouse and closed again, then the
# others from the keyboard; Right moves from "&Outils" to "&?".
click_at 24 $((menu / 2))
sleep 0.5
snap file-menu
xdotool key Escape
sleep 0.3
xdotool key alt+o
sleep 0.3
snap tools-menu
xdotool key Return
wait_for 50 test -s "$work/calculator" || fail "the calculator was not started"
[ "$(cat "$work/calculator")" = "started 0" ] || fail "calculator: $(cat "$work/calculator")"
pass "Calculatrice de Windows started $calculator, found first on PATH"

: >"$work/urls"
for downs in 1 2 3; do
    xdotool key alt+o Right
    for _ in $(seq "$downs"); do xdotool key Down; done
    xdotool key Return
    wait_for 100 sh -c "[ \$(wc -l <'$work/urls') -ge $downs ]" ||
        fail "item $downs of the ? menu reached no handler"
done
[ "$(cat "$work/urls")" = "$expected_urls" ] ||
    fail "handlers got: $(cat "$work/urls"); expected: $expected_urls"
pass "Page de l'auteur, Page du programme, Message à l'auteur reached xdg-open's handler"

xdotool key alt+o Right Return # "&Utilisation"
box=$(find_window 10 --onlyvisible --name '^Information$') ||
    fail "no usage box"
sleep 0.3
eval "$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {print "bx=" $4}
    /Absolute upper-left Y/ {print "by=" $4} /Width:/ {print "bw=" $2} /Height:/ {print "bh=" $2}')"
import -window root -crop "$((bw + 2))x$((bh + 26))+$((bx - 1))+$((by - 20))" +repage \
    "$out_dir/ruxamo-usage.png"
xdotool key Escape
wait_for 50 window_is_active "$window" || fail "the usage box did not close with Esc"
pass "usage box shown ($out_dir/ruxamo-usage.png), closed with Esc"

# The close box: the right end of openbox's title bar.
xdotool mousemove $((fx + fw - 12)) $((fy + 10)) click 1
expect_farewell "close box" Return

# --- The other ways out, one run each.
start_program
xdotool key alt+F4
expect_farewell "Alt+F4" Return

start_program
click_at 428 $((menu + 128)) # &Fin
expect_farewell "&Fin" Escape

start_program
xdotool key alt+f Return # "&Quitter"
expect_farewell "&Quitter" Return

# --- Other text heights: the window grows or shrinks with its controls, so
# that all of them show; "Calculer" works where it is drawn. One row per font:
# its tag and its text height.
controls="lbl_hta 20 25 45 13
lbl_tva 20 65 38 13
lbl_mtv 20 105 63 13
lbl_ttc 20 145 63 13
txt_hta 100 20 121 21
txt_tva 100 60 121 21
txt_mtv 100 100 121 21
txt_ttc 100 140 121 21
cmd_cal 384 16 89 65
cmd_hta 240 18 75 25
cmd_tva 240 58 75 25
cmd_mtv 240 98 75 25
cmd_ttc 240 138 75 25
cmd_end 384 96 89 65"
# A design value scaled by the text height, rounded.
s() { echo $((($1 * height * 2 + 13) / 26)); }
frame_settled() {
    local a b
    a=$(frame_of "$window")
    sleep 0.3
    b=$(frame_of "$window")
    [ "$a" = "$b" ] && [ "${a% * *}" = "73 48" ]
}
for font in "noto 15" "liberation 12"; do
    read -r tag height <<<"$font"
    start_program FONTCONFIG_FILE="$fonts/$tag.conf"
    wait_for 50 frame_settled || fail "$tag: the frame is at $(frame_of "$window"), not at 73 48"
    read -r fx fy fw fh <<<"$(frame_of "$window")"
    eval "$(xwininfo -id "$window" | awk '/Width:/ {print "cw=" $2} /Height:/ {print "ch=" $2}')"
    # The menu bar is one line of text: taller by the difference.
    bar=$((menu + height - 13))
    # 522 wide at 13 with the window manager's borders; the borders are its own.
    [ "$cw" -eq "$(s $((522 - (fw - cw))))" ] ||
        fail "$tag: the client is $cw wide, not $(s $((522 - (fw - cw))))"
    while read -r name x y w h; do
        right=$(s $((x + w)))
        bottom=$((bar + $(s $((y + h)))))
        [ "$right" -le "$cw" ] && [ "$bottom" -le "$ch" ] ||
            fail "$tag: $name ends at $right,$bottom, out of the ${cw}x$ch client"
    done <<<"$controls"
    click_at "$(s 160)" $((bar + $(s 30))) # txt_hta
    xdotool type --delay 30 100
    xdotool key alt+t
    xdotool type --delay 30 19.6
    click_at "$(s 428)" $((bar + $(s 48))) # C&alculer
    sleep 0.3
    import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage "$out_dir/ruxamo-window-$tag.png"
    xdotool key alt+c ctrl+a ctrl+c
    wait_for 50 clipboard_is "          119.60" ||
        fail "$tag: TTC reads '$(xclip -o -selection clipboard 2>/dev/null)'"
    pass "$tag, text height $height: frame $fw x $fh at 73,48, the 14 controls inside; Calculer gives 119.60"
    xdotool key alt+F4
    expect_farewell "$tag: Alt+F4" Return
done

echo "end to end: all passed"
