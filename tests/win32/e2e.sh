#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# End to end on Windows: the real ruxamo.exe under Wine, Xvfb and openbox,
# driven with xdotool as a person would; the probe (probe.cpp) reads back what
# the window and its boxes hold. Runs in a private session of tests/wine/wine.sh
# (its own prefix, display and Wine servers, all ended afterwards):
#   tests/win32/e2e.sh BUILD_DIR OUTPUT_FOLDER
# Leaves ruxamo-win32-*.png in OUTPUT_FOLDER (the window at 96 dpi, then at
# 120, 144 and 192).
set -euo pipefail
[ "${E2E_TRACE:-}" = x ] && set -x
if [ -z "${RUXAMO_WINE_SESSION:-}" ]; then
    exec bash "$(dirname "$0")/../wine/wine.sh" bash "$0" "$@"
fi

build=$(cd "$1" && pwd)
out_dir=$(mkdir -p "$2" && cd "$2" && pwd)
[ "${WINEPREFIX:-}" = "$RUXAMO_WINE_SESSION/prefix" ] ||
    { echo "e2e.sh: WINEPREFIX is not the session's" >&2; exit 2; }
# probe, calc_dir, program and the addresses the shell should get.
. "$build/tests/win32/e2e.env"
# For find_window and wait_for.
. "$(dirname "$0")/../../scripts/xsession.sh"

work=$RUXAMO_WINE_SESSION/e2e
mkdir -p "$work/bin"
program_pid=

on_failure() {
    import -window root "$out_dir/ruxamo-win32-failure.png" 2>/dev/null || true
    echo "screen at the failure: $out_dir/ruxamo-win32-failure.png"
    [ ! -s "$work/stderr" ] || { echo "the program's standard error:"; cat "$work/stderr"; }
}
pass() { echo "ok: $*"; }

# The probe's answer, without the console's CR.
probe() { wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# Where the shell's requests land: web pages reach xdg-open, the mail link the
# WineBrowser key's mail program, "calc.exe" the stand-in in the system folder;
# another on WINEPATH (and later beside the program) must never start.
for recorder in xdg-open xdg-email; do
    cat >"$work/bin/$recorder" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$work/requests"
SCRIPT
    chmod +x "$work/bin/$recorder"
done
export PATH=$work/bin:/usr/bin:/bin
LANG=C wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d xdg-email /f \
    </dev/null >/dev/null 2>&1 || fail "could not name the mail program"
cp "$calc_dir/calc.exe" "$WINEPREFIX/drive_c/windows/system32/calc.exe"
WINEPATH=$(winepath -w "$calc_dir" 2>/dev/null)
RUXAMO_CALC_RECORD=$(winepath -w "$work/calculator" 2>/dev/null)
export WINEPATH RUXAMO_CALC_RECORD

# Alt+Space for the window's own system menu, not openbox's.
mkdir -p "$RUXAMO_WINE_SESSION/x/.config/openbox"
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml \
    >"$RUXAMO_WINE_SESSION/x/.config/openbox/rc.xml"
HOME=$RUXAMO_WINE_SESSION/x openbox --reconfigure

window=
ox=0 oy=0
start_program() { # [VAR=VALUE...] for the program's environment
    env "$@" wine "$program" </dev/null >"$work/stdout" 2>"$work/stderr" &
    program_pid=$!
    window=$(find_window 30 --onlyvisible --name '^Programme RUXAMO$') ||
        fail "the window did not appear"
    wait_for 50 window_is_active "$window" || fail "the window did not get the focus"
    read -r _ ox oy <<<"$(probe controls | grep '^origin')"
}
# openbox's outer frame, decorations included: x y width height.
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Alt+LETTER, then KEYS once the pull-down is open: keys sent before it
# opens (Wine 10 can take a while) would go to the focused control.
menu_keys() { # letter keys...
    local letter=$1
    shift
    xdotool key "alt+$letter"
    sleep 0.4
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

# Clicks at a point of the main window's client area.
click_at() { xdotool mousemove $((ox + $1)) $((oy + $2)) click "${3:-1}"; }
focus_is() { [ "$(probe focus)" = "$1" ]; }
text_is() { [ "$(probe text "$1")" = "$2" ]; }
fields_are() { # hta tva mtv ttc
    text_is 102 "$1" && text_is 104 "$2" && text_is 106 "$3" && text_is 108 "$4"
}
fields() { echo "'$(probe text 102)' '$(probe text 104)' '$(probe text 106)' '$(probe text 108)'"; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

# The information box (or another, by title): its text, then closed by a key.
expect_box() { # title text key what
    local shown
    shown=$(probe box "$1") || fail "$4: no box titled $1"
    [ "$shown" = "$2" ] || fail "$4: the box says '$shown', not '$2'"
    xdotool key "$3"
    wait_for 50 probe gone "$1" || fail "$4: the box did not close"
}

# The farewell box, then exit status 1.
expect_farewell() { # how key
    local status=0
    expect_box Information "$farewell" "$2" "$1"
    timeout 10 tail --pid="$program_pid" -f /dev/null || fail "$1: the program did not end"
    wait "$program_pid" || status=$?
    [ "$status" -eq 1 ] || fail "$1: exit status $status, not 1"
    pass "$1: farewell box, exit status 1"
}

farewell="Merci d'utiliser le programme RUXAMO.|A bientôt."
usage="Entrer deux valeurs, et deux seulement, pour calculer les autres.|Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui.||Copier - coller possible par clic droit"
nb=$'\xc2\xa0' # the no-break space inside « » and before ":"
unreadable="Valeur illisible dans «${nb}Hors-taxe${nb}»${nb}: le caractère «${nb},${nb}» en position 3 n'est pas admis.|Le séparateur décimal est le point «${nb}.${nb}»."

# The 14 controls at text height 13: id, left, top, width, height.
design="101 20 25 45 13
102 100 20 121 21
103 20 65 38 13
104 100 60 121 21
105 20 105 63 13
106 100 100 121 21
107 20 145 63 13
108 100 140 121 21
109 384 16 89 65
110 240 18 75 25
111 240 58 75 25
112 240 98 75 25
113 240 138 75 25
114 384 96 89 65"

# --- Text height 13: the frame, the places, the keyboard.
start_program
frame=$(probe frame)
[ "$frame" = "73 48 522 242" ] || fail "outer frame is $frame, not 73 48 522 242"
[ "$(probe controls | head -n 14)" = "$design" ] ||
    fail "controls are at $(probe controls | head -n 14 | tr '\n' ';')"
read -r _ design_w design_h <<<"$(probe controls | grep '^client')"
pass "outer frame 73,48 522x242 (openbox draws its own: $(frame_of "$window")), the 14 controls at their places"

unclipped() { # the labels' text fits them
    local id text width measured
    measured=$(probe labels) && [ -n "$measured" ] || { echo "the labels could not be measured"; return 1; }
    while read -r id text width; do
        [ "$text" -le "$width" ] || { echo "label $id: text $text wide in $width"; return 1; }
    done <<<"$measured"
}
unclipped || fail "at 96 dpi $(unclipped)"
pass "no label clipped: $(probe labels | awk '{printf "%s %s/%s ", $1, $2, $3}')"

names=$(probe names)
while IFS='|' read -r id name; do
    grep -qxF "$id|$name" <<<"$(cut -d'|' -f1,2 <<<"$names")" || fail "control $id is not named '$name': $names"
done <<'NAMES'
102|Hors-taxe
104|TVA (%)
106|Montant TVA
108|Montant TTC
109|Calculer
110|Remettre à zéro : Hors-taxe
111|Remettre à zéro : TVA (%)
112|Remettre à zéro : Montant TVA
113|Remettre à zéro : Montant TTC
114|Fin
NAMES
grep -qxF "110|Remettre à zéro : Hors-taxe|10|Vide le champ Hors-taxe" <<<"$names" ||
    fail "the first reset button's description: $names"
pass "screen readers (MSAA): each field named by its label, the reset buttons by their field"
# The reset buttons' own object answers what the system's answers for a field.
[ "$(probe interfaces 110)" = "$(probe interfaces 102)" ] ||
    fail "a reset button's object answers '$(probe interfaces 110 | tr '\n' ' ')', the system's '$(probe interfaces 102 | tr '\n' ' ')'"
pass "a reset button's object answers the system's interfaces too: $(probe interfaces 102 | tr '\n' ' ')"

wait_for 30 focus_is 102 || fail "the focus starts on $(probe focus), not txt_hta"
order=""
for _ in $(seq 10); do
    xdotool key Tab
    order="$order $(probe focus)"
done
[ "$order" = " 104 106 108 109 110 111 112 113 114 102" ] || fail "Tab goes through$order"
for key in "alt+t 104" "alt+m 106" "alt+c 108" "alt+h 102"; do
    read -r k id <<<"$key"
    xdotool key "$k"
    wait_for 20 focus_is "$id" || fail "$k focuses $(probe focus), not $id"
done
pass "Tab order txt_hta .. cmd_end; Alt+H, T, M, C focus their fields"

xdotool type --delay 30 100
xdotool key alt+t
xdotool type --delay 30 19.6
xdotool key Return Escape
probe nobox Information || fail "Enter or Esc showed a box"
fields_are 100 19.6 "" "" || fail "after Enter and Esc the fields are $(fields)"
xdotool key alt+a
wait_for 30 fields_are "          100.00" "           19.60" "           19.60" "          119.60" ||
    fail "Alt+A gives $(fields)"
sleep 0.3
read -r fx fy fw fh <<<"$(frame_of "$window")"
import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage \
    "$out_dir/ruxamo-win32-window.png"
pass "100 and 19.6, Enter and Esc do nothing, Alt+A gives 119.60 ($out_dir/ruxamo-win32-window.png)"

focus=$(probe focus)
xdotool key alt+a
expect_box Information "Renseigner DEUX valeurs seulement..." Return "Calculer again"
wait_for 20 focus_is "$focus" || fail "after the box the focus is on $(probe focus), not $focus"
pass "Calculer again: 'Renseigner DEUX valeurs seulement...', then the focus back on $focus"

# A marked letter acts only with Alt; Enter and Esc do nothing, on the buttons
# too; Space presses the focused button.
filled=("          100.00" "           19.60" "           19.60" "          119.60")
xdotool key alt+h Tab Tab Tab Tab
for id in 109 110 114; do
    while ! focus_is $id; do xdotool key Tab; done
    xdotool key a f h o Return Escape
    sleep 0.3
    probe nobox Information || fail "a bare letter, Enter or Esc on button $id showed a box"
    fields_are "${filled[@]}" || fail "a bare letter, Enter or Esc on button $id: $(fields)"
done
pass "on Calculer, a reset button and Fin: bare a, f, h, o, Enter and Esc do nothing"
xdotool key alt+h Tab Tab Tab Tab Tab Tab Tab
wait_for 20 focus_is 112 || fail "the focus is on $(probe focus), not cmd_mtv"
xdotool key space
wait_for 20 fields_are "${filled[0]}" "${filled[1]}" "" "${filled[3]}" || fail "Space on cmd_mtv: $(fields)"
pass "Space on the focused cmd_mtv empties Montant TVA"

# Copy from HT and paste into the emptied VAT amount, through the context menu.
click_at 160 30
click_at 160 30 3
sleep 0.4
# The menu opens at the pointer, one item every 17 pixels in MS Sans Serif:
# Annuler, Couper, Copier, Coller, Supprimer, Tout sélectionner.
xdotool key t # "&Tout sélectionner"
click_at 160 30 3
sleep 0.4
import -window root -crop "260x200+$((ox + 140))+$((oy + 10))" +repage "$out_dir/ruxamo-win32-context-menu.png"
click_at 190 85 # "Copier"
wait_for 30 clipboard_is "          100.00" || fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)'"
click_at 277 110 # cmd_mtv
wait_for 20 fields_are "          100.00" "           19.60" "" "          119.60" ||
    fail "cmd_mtv leaves $(fields)"
click_at 160 110 3
sleep 0.3
click_at 190 182 # "Coller"
wait_for 20 text_is 106 "          100.00" || fail "pasted: '$(probe text 106)'"
pass "copy and paste through the fields' French context menu ($out_dir/ruxamo-win32-context-menu.png)"

values() { for id in 102 104 106 108; do probe text $id; done; }
for i in 0 1 2 3; do
    mapfile -t before < <(values)
    click_at 277 $((30 + 40 * i)) # the i-th "<-Rà0"
    wait_for 20 text_is $((102 + 2 * i)) "" || fail "reset button $i leaves $(fields)"
    mapfile -t after < <(values)
    for j in 0 1 2 3; do
        ((i == j)) || [ "${before[j]}" = "${after[j]}" ] ||
            fail "reset button $i changed field $j: '${before[j]}' -> '${after[j]}'"
    done
done
click_at 277 30
fields_are "" "" "" "" || fail "a reset on an empty field: $(fields)"
pass "each <-Rà0 empties its own field only; on an empty field it changes nothing"

click_at 160 30
xdotool type --delay 30 19,6
xdotool key alt+t
xdotool type --delay 30 100
xdotool key alt+a
expect_box Information "$unreadable" Return "19,6"
fields_are 19,6 100 "" "" || fail "after the refusal: $(fields)"
pass "'19,6' refused with its message, the fields unchanged"

# A click while the window is still being given back its activation after the
# box (Wine 10 takes a moment) would only activate it.
wait_for 50 window_is_active "$window" || fail "after the refusal, the window is not active"
for id in 110 111; do
    click_at 277 $((30 + 40 * (id - 110)))
    wait_for 20 text_is $((102 + 2 * (id - 110))) "" || fail "reset button $id leaves $(fields)"
done
xdotool key alt+t
xdotool type --delay 30 -- -100
xdotool key alt+c
xdotool type --delay 30 50
xdotool key alt+a
shown=$(probe box ruxamo) || fail "no error box titled ruxamo"
[ "$shown" = "Division flottante par zéro." ] || fail "the error box says '$shown'"
sleep 0.3
import -window root "$work/screen.png"
box=$(find_window 10 --onlyvisible --name '^ruxamo$') || fail "the error box has no X window"
read -r bx by bw bh <<<"$(frame_of "$box")"
convert "$work/screen.png" -crop "${bw}x${bh}+${bx}+${by}" +repage "$out_dir/ruxamo-win32-fault.png"
xdotool key Return
wait_for 30 probe gone ruxamo || fail "the error box did not close"
fields_are "" -100 "" 50 || fail "after the fault: $(fields)"
pass "-100 % and TTC 50: error box 'ruxamo', 'Division flottante par zéro.', fields unchanged ($out_dir/ruxamo-win32-fault.png)"

# --- The menu: the calculator, the usage and About boxes, the three links.
: >"$work/requests"
menu_keys o Return
wait_for 50 test -s "$work/calculator" || fail "Calculatrice de Windows started nothing"
system_calc='started 0 C:\windows\system32\calc.exe'
[ "$(tr -d '\r' <"$work/calculator")" = "$system_calc" ] || fail "calc.exe: $(cat "$work/calculator")"
wait_for 50 window_is_active "$window" || fail "after the calculator, the window is not active"
pass "Calculatrice de Windows: ShellExecuteA started the system folder's calc.exe, no arguments, not the one on the path"

menu_keys o Right Return # "&Utilisation"
shown=$(probe box Information) || fail "no usage box"
[ "$shown" = "$usage" ] || fail "the usage box says '$shown'"
sleep 0.3
import -window root "$work/screen.png"
box=$(find_window 10 --onlyvisible --name '^Information$') || fail "the usage box has no X window"
read -r bx by bw bh <<<"$(frame_of "$box")"
convert "$work/screen.png" -crop "${bw}x${bh}+${bx}+${by}" +repage "$out_dir/ruxamo-win32-usage.png"
read -r sw sh <<<"$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"
# Centred on the screen, give or take the rounding of the window manager's frame.
((${bx} + bw / 2 - sw / 2 < 4 && sw / 2 - bx - bw / 2 < 4 && by + bh / 2 - sh / 2 < 16 && sh / 2 - by - bh / 2 < 16)) ||
    fail "the usage box is at ${bx},${by} ${bw}x${bh}, not centred on the ${sw}x${sh} screen"
xdotool key Escape
wait_for 30 probe gone Information || fail "Esc did not close the usage box"
pass "Utilisation: its three paragraphs, centred, closed with Esc ($out_dir/ruxamo-win32-usage.png)"

menu_keys o Right Up Return # "&A propos", the last item
shown=$(probe box Information) || fail "no About box"
[ "${shown%%|*}" = "Programme RUXAMO" ] && [[ $shown == *"|Version 2.20|"* ]] || fail "About says '$shown'"
xdotool key Return
wait_for 30 probe gone Information || fail "the About box did not close"
pass "A propos: '$shown'"

for downs in 1 2 3; do
    # shellcheck disable=SC2046
    menu_keys o Right $(for _ in $(seq "$downs"); do echo Down; done) Return
    wait_for 100 sh -c "[ \$(wc -l <'$work/requests') -ge $downs ]" ||
        fail "item $downs after Utilisation reached no handler"
done
expected=$(printf '%s\n' "$home_page" "$program_page" "$mail_link")
[ "$(cat "$work/requests")" = "$expected" ] ||
    fail "the shell handed on: $(cat "$work/requests"); expected: $expected"
fields_are "" -100 "" 50 || fail "after the menu: $(fields)"
pass "Page de l'auteur, Page du programme, Message à l'auteur: handed to xdg-open and the mail program"

# --- Every way out.
xdotool mousemove $((fx + fw - 12)) $((fy + 10)) click 1 # openbox's close button
expect_farewell "close box" Return

start_program
xdotool key alt+F4
expect_farewell "Alt+F4" Return

start_program
xdotool key alt+space
sleep 0.5
xdotool key f # "&Fermer"
expect_farewell "system menu, Fermer" Return

start_program
click_at 428 128 # "&Fin"
expect_farewell "&Fin" Escape

start_program
menu_keys f Return # "&Quitter"
expect_farewell "&Quitter" Return

# Log-off and shut-down: no farewell box, exit status 1.
start_program
probe endsession || fail "log-off: the program refused to let the session end"
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "log-off: the program did not end"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 1 ] || fail "log-off: exit status $status, not 1"
pass "log-off (WM_QUERYENDSESSION, WM_ENDSESSION): ended with no box, exit status 1"

# --- DLLs planted beside the program, preferred to the system's as Windows'
# search order would (Wine needs a native override for it): none is loaded
# when the fields are read by a screen reader, on Calculer and by the shell.
planted_dir=$work/downloads
mkdir -p "$planted_dir"
cp "$program" "$planted_dir/"
for dll in oleacc shell32 uiautomationcore; do cp "$planted" "$planted_dir/$dll.dll"; done
cp "$calc_dir/calc.exe" "$planted_dir/calc.exe"
: >"$work/planted"
program_home=$program
program=$planted_dir/$(basename "$program")
# Started from that folder, as from a download: its current folder too.
cd "$planted_dir"
# Wine's trace of the shell's calls shows the owner and the target as given.
start_program WINEDLLOVERRIDES="$WINEDLLOVERRIDES;oleacc,shell32,uiautomationcore=n,b" \
    RUXAMO_PLANTED_RECORD="$(winepath -w "$work/planted" 2>/dev/null)" WINEDEBUG=trace+exec
cd - >/dev/null
probe names >/dev/null
xdotool type --delay 30 100
xdotool key alt+t
xdotool type --delay 30 19.6
xdotool key alt+a
wait_for 30 text_is 108 "          119.60" || fail "beside planted DLLs, Calculer gives $(fields)"
: >"$work/calculator"
menu_keys o Return
wait_for 50 test -s "$work/calculator" || fail "beside planted DLLs, Calculatrice de Windows started nothing"
[ "$(tr -d '\r' <"$work/calculator")" = "$system_calc" ] || fail "beside a planted calc.exe: $(cat "$work/calculator")"
grep -aqE 'trace:exec:ShellExecuteA 0*[1-9A-Fa-f][0-9A-Fa-f]*,\(null\),"C:\\\\windows\\\\system32\\\\calc\.exe",\(null\),\(null\),1' "$work/stderr" ||
    fail "ShellExecuteA was not given the form as owner and the system folder's calc.exe: $(grep -a 'exec:ShellExecuteA' "$work/stderr")"
xdotool key alt+F4
expect_farewell "beside planted DLLs: Alt+F4" Return
program=$program_home
[ ! -s "$work/planted" ] || fail "planted DLLs were loaded: $(tr -d '\r' <"$work/planted" | tr '\n' ' ')"
pass "oleacc, shell32, uiautomationcore and calc.exe planted beside the program: none loaded or started; ShellExecuteA got the form as owner and C:\\windows\\system32\\calc.exe"

# --- What screen readers hear, from a UI Automation that records its
# notifications in place of Wine's (8 has none, 10 delivers nothing; above,
# nothing failed), and refuses what Microsoft's contract refuses.
cp "$uia_recorder" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
: >"$work/announcements"
: >"$work/uia-calls"
start_program WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n" \
    RUXAMO_UIA_RECORD="$(winepath -w "$work/announcements" 2>/dev/null)" \
    RUXAMO_UIA_CALLS="$(winepath -w "$work/uia-calls" 2>/dev/null)"
xdotool type --delay 30 100
xdotool key alt+t
xdotool type --delay 30 19.6
xdotool key alt+a
wait_for 30 text_is 108 "          119.60" || fail "with the recorder, Calculer gives $(fields)"
click_at 277 110 # cmd_mtv
wait_for 20 text_is 106 "" || fail "with the recorder, cmd_mtv leaves $(fields)"
[ "$(probe automation)" = "name Programme RUXAMO" ] || fail "after UI Automation, MSAA reads the window as '$(probe automation)'"
for id in -4 0 -25; do
    grep -qx "object $id" "$work/uia-calls" || fail "WM_GETOBJECT $id did not reach UI Automation: $(tr '\n' ' ' <"$work/uia-calls")"
done
# Kind ActionCompleted (2), processing ImportantMostRecent (1), text, activity.
heard="2 1 Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60 ruxamo
2 1 Montant TVA vidé ruxamo"
wait_for 20 sh -c "[ \$(wc -l <'$work/announcements') -ge 2 ]" || true
[ "$(cat "$work/announcements")" = "$heard" ] ||
    fail "UI Automation heard: $(cat "$work/announcements"); expected: $heard"
pass "after Calculer and a reset, UiaRaiseNotificationEvent with the read-outs, on a server-side provider whose host is the window's, also its root element"
pass "every WM_GETOBJECT (OBJID_CLIENT, OBJID_WINDOW, the root) handed to UI Automation as it came, the window's MSAA object from DefWindowProc where it answers 0"
# Closed from another thread: the window is destroyed inside its SendMessage.
probe close &
closer=$!
expect_farewell "WM_CLOSE sent from another process" Return
wait "$closer" || true
grep -qx "disconnected, then 0x80040201" "$work/uia-calls" ||
    fail "the provider was not disconnected, or answers after it: $(tr '\n' ' ' <"$work/uia-calls")"
! grep -q '^refused' "$work/uia-calls" || fail "UI Automation: $(grep '^refused' "$work/uia-calls")"
pass "at WM_DESTROY, UiaDisconnectProvider outside the sender's SendMessage; the provider answers UIA_E_ELEMENTNOTAVAILABLE"

# --- The reset buttons annotated as they are made, before any screen reader
# asks: an annotation service that records, in place of Wine's (E_NOTIMPL).
server='HKLM\Software\Classes\CLSID\{B5F8350B-0548-48B1-A6EE-88BD00B4A5E7}\InprocServer32'
system_server=$(LANG=C wine reg query "$server" /ve </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *(Default) *REG_[A-Z_]* *//p')
cp "$annotation_recorder" "$work/annotations.dll"
LANG=C wine reg add "$server" /ve /d "$(winepath -w "$work/annotations.dll" 2>/dev/null)" /f \
    </dev/null >/dev/null 2>&1 || fail "could not register the annotation recorder"
LANG=C wine reg add "$server" /v ThreadingModel /d Both /f </dev/null >/dev/null 2>&1
: >"$work/annotations"
start_program RUXAMO_ANNOTATION_RECORD="$(winepath -w "$work/annotations" 2>/dev/null)"
expected=
id=110
for field in "Hors-taxe" "TVA (%)" "Montant TVA" "Montant TTC"; do
    expected+="$id name Remettre à zéro : $field"$'\n'"$id uia-name Remettre à zéro : $field"$'\n'"$id description Vide le champ $field"$'\n'
    id=$((id + 1))
done
[ "$(cat "$work/annotations")" = "${expected%$'\n'}" ] ||
    fail "annotated when made: $(cat "$work/annotations"); expected: $expected"
xdotool key alt+F4
expect_farewell "annotated: Alt+F4" Return
[ "$(grep -c ' cleared$' "$work/annotations")" = 4 ] || fail "the annotations were not cleared: $(cat "$work/annotations")"
if [ -n "$system_server" ]; then
    LANG=C wine reg add "$server" /ve /d "$system_server" /f </dev/null >/dev/null 2>&1
else
    LANG=C wine reg delete "${server%\\*}" /f </dev/null >/dev/null 2>&1
fi
pass "the reset buttons' MSAA name, UI Automation Name and description annotated when made, with no WM_GETOBJECT; cleared with the window"

# --- At 120, 144 and 192 dpi the text height is another: the client and every
# control scale by the same ratio, the labels as wide as their text at least.
for dpi in 120 144 192; do
    LANG=C wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        </dev/null >/dev/null 2>&1 || fail "could not set LogPixels"
    start_program
    places=$(probe controls)
    read -r _ _ _ field_w _ <<<"$(grep '^102 ' <<<"$places")"
    height=
    for h in $(seq 14 40); do
        [ $(((121 * h * 2 + 13) / 26)) -eq "$field_w" ] && { height=$h; break; }
    done
    [ -n "$height" ] && [ "$height" -gt 13 ] || fail "txt_hta is $field_w wide at $dpi dpi"
    s() { echo $((($1 * height * 2 + 13) / 26)); }
    while read -r id x y w h; do
        read -r _ rx ry rw rh <<<"$(grep "^$id " <<<"$places")"
        if ((id % 2 == 1 && id < 109)); then # a label
            [ "$rx $ry $rh" = "$(s "$x") $(s "$y") $(s "$h")" ] && [ "$rw" -ge "$(s "$w")" ] ||
                fail "label $id is at $rx $ry $rw $rh at text height $height"
        else
            [ "$rx $ry $rw $rh" = "$(s "$x") $(s "$y") $(s "$w") $(s "$h")" ] ||
                fail "control $id is at $rx $ry $rw $rh, not scaled by $height/13"
        fi
    done <<<"$design"
    unclipped || fail "at $dpi dpi $(unclipped)"
    read -r _ cw ch <<<"$(grep '^client' <<<"$places")"
    [ "$cw" -eq "$(s "$design_w")" ] && [ "$ch" -eq "$(s "$design_h")" ] ||
        fail "the client is ${cw}x$ch, not $(s "$design_w")x$(s "$design_h")"
    [ "$(probe frame | cut -d' ' -f1,2)" = "73 48" ] || fail "the frame is at $(probe frame)"
    click_at "$(s 160)" "$(s 30)"
    xdotool type --delay 30 100
    xdotool key alt+t
    xdotool type --delay 30 19.6
    click_at "$(s 428)" "$(s 48)" # "C&alculer"
    wait_for 30 text_is 108 "          119.60" || fail "at $dpi dpi Calculer gives $(fields)"
    sleep 0.3
    read -r fx fy fw fh <<<"$(frame_of "$window")"
    import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage \
        "$out_dir/ruxamo-win32-window-${dpi}dpi.png"
    pass "$dpi dpi, text height $height: frame $(probe frame), client ${cw}x$ch, the 14 controls scaled, no label clipped ($(probe labels | awk '{printf "%s %s/%s ", $1, $2, $3}')); Calculer gives 119.60 ($out_dir/ruxamo-win32-window-${dpi}dpi.png)"
    xdotool key alt+F4
    expect_farewell "$dpi dpi: Alt+F4" Return
done

echo "end to end under Wine: all passed"
