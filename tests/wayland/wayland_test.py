#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Drives the real program in a headless sway as a person would (keys and
# clicks from a keyboard and a pointer of its own) and checks it through what
# the compositor knows (swaymsg), what a screen reader reads (AT-SPI), the
# Wayland clipboard and screenshots (grim).
#   wayland_test.py PROGRAM OUTPUT_FOLDER FONTCONFIG_FILE WORK_FOLDER
import json
import os
import shutil
import subprocess
import sys
import time

import pyatspi

from virtual_input import VirtualInput

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from atspi_client import (FIELDS, application, check, failures, field_text, find,  # noqa: E402
                          poll, window_of)

program, out_dir, fontconfig, work, qt = sys.argv[1:6]
qt_version = tuple(int(part) for part in qt.split(".")[:2])
APP_ID = "fr.ruxamo.ruxamo"
TITLE = "Programme RUXAMO"
BUTTONS = ["Calculer", "Fin"] + [f"Remettre à zéro : {name}" for name in FIELDS]
# The client below the menu bar at text height 13, with the frame that the
# program assumes where the compositor says nothing of its own: 522 x 242 less
# 4-pixel borders and a 28-pixel title bar.
CLIENT = (514, 210)
# The menu bar's height at text height 13 (DejaVu Sans); clicks land well inside.
MENU = 18


def fatal(what, detail=""):
    check(what, False, detail)
    finish()


def finish():
    subprocess.run(["grim", f"{work}/last.png"], check=False)
    if failures:
        print(f"{len(failures)} check(s) failed; the screen at the end: {work}/last.png",
              file=sys.stderr)
        shutil.copy(f"{work}/last.png", f"{out_dir}/ruxamo-wayland-failed.png")
        sys.exit(1)
    print("wayland: all passed")
    sys.exit(0)


# --- the compositor's view


def swaymsg(*args):
    return subprocess.run(["swaymsg", *args], check=True, capture_output=True, text=True,
                          timeout=20).stdout


def windows():
    """The program's windows, bottom to top."""
    found = []

    def walk(node):
        if node.get("app_id") is not None or node.get("shell"):
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.loads(swaymsg("-t", "get_tree")))
    return [w for w in found if w.get("app_id") == APP_ID]


def window(name):
    return next((w for w in windows() if w["name"] == name), None)


def layout():
    output = json.loads(swaymsg("-t", "get_outputs"))[0]["rect"]
    return output["width"], output["height"]


def client_origin(w):
    return w["rect"]["x"] + w["window_rect"]["x"], w["rect"]["y"] + w["window_rect"]["y"]


def outer_frame(w):
    """The frame as sway draws it: title bar, borders and the window."""
    r, d = w["rect"], w["deco_rect"]
    return r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"]


def screenshot(name, w=None):
    path = f"{out_dir}/ruxamo-wayland-{name}.png"
    geometry = []
    if w is not None:
        x, y, width, height = outer_frame(w)
        geometry = ["-g", f"{x},{y} {width}x{height}"]
    subprocess.run(["grim", *geometry, path], check=True, timeout=20)
    print(f"   screenshot {path}")


# --- the screen reader's view


def main_frame():
    app = poll("application", application, 30)
    return app and poll("window", lambda: window_of(app, pyatspi.ROLE_FRAME, TITLE), 20)


def margins(frame):
    """The client's margins around its controls, in the window (AT-SPI's window
    coordinates: Qt's window, the menu bar at its top): left, top, right, bottom."""
    def extents(o):
        return o.queryComponent().getExtents(pyatspi.WINDOW_COORDS)

    menu = extents(find(frame, pyatspi.ROLE_MENU_BAR)[0])
    window = extents(frame)
    controls = [extents(o) for role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT,
                                        pyatspi.ROLE_PUSH_BUTTON) for o in find(frame, role)]
    return (min(e.x for e in controls), min(e.y for e in controls) - menu.y - menu.height,
            window.width - max(e.x + e.width for e in controls),
            window.height - max(e.y + e.height for e in controls))


def check_margins(what, frame):
    """The client is what the frame leaves: the controls keep their margins, as
    deep below the last row and right of the last column as above and left."""
    left, top, right, bottom = margins(frame)
    check(f"{what}: the controls keep their margins (bottom {bottom} >= top {top}, "
          f"right {right} >= left {left})", bottom >= top and right >= left)
    return left, top, right, bottom


def focused_field(fields):
    return next((n for n, f in fields.items() if f.getState().contains(pyatspi.STATE_FOCUSED)),
                None)


# --- the program


class Run:
    def __init__(self, scale, decoration=None):
        swaymsg("output", "HEADLESS-1", "scale", str(scale))
        self.scale = scale
        self.stderr = f"{work}/stderr-{scale}-{decoration}"
        env = dict(os.environ, QT_QPA_PLATFORM="wayland", FONTCONFIG_FILE=fontconfig)
        if decoration:
            env["QT_WAYLAND_DECORATION"] = decoration
        with open(self.stderr, "w") as err:
            self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=err)
        self.main = poll("window", lambda: (w := window(TITLE)) and w["focused"] and w, 30)
        if not self.main:
            fatal(f"scale {scale}: the window appeared and took the focus", str(windows()))

    def click(self, x, y):
        """A click at (x, y) of the main window's client area below the menu bar."""
        ox, oy = client_origin(window(TITLE))
        keys.move(ox + x, oy + MENU + y, *layout())
        keys.click()

    def farewell(self, how, key):
        box = poll("window", lambda: window("Information"), 20)
        check(f"{how}: the farewell box", box is not None, str(windows()))
        if box is None:
            self.process.kill()
            return
        poll("window", lambda: window("Information")["focused"], 10)
        keys.press(key)
        try:
            status = self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fatal(f"{how}: the program ended")
        check(f"{how}: exit status 1", status == 1, str(status))
        with open(self.stderr) as err:
            text = err.read()
        check(f"{how}: nothing on standard error", text == "", repr(text))


keys = VirtualInput(os.environ["WAYLAND_DISPLAY"])

# --- Scale 1: the window, its controls by name, keys, a box, the clipboard.
run = Run(1)
main = run.main
check(f"the app id is {APP_ID}, the desktop entry's name", main["app_id"] == APP_ID, main["app_id"])
size = (main["window_rect"]["width"], main["window_rect"]["height"])
check(f"scale 1: the window is {CLIENT[0]} x {CLIENT[1]}", size == CLIENT, str(size))
print(f"   scale 1: frame {outer_frame(main)[2:]} drawn by sway around the window {size}")

frame = main_frame()
if frame is None:
    app = application()
    fatal(f"a frame named {TITLE!r} on the AT-SPI bus",
          str(app and [(c.getRoleName(), c.name) for c in app if c]))
labels = sorted(o.name for o in find(frame, pyatspi.ROLE_LABEL))
texts = {o.name: o for o in find(frame, pyatspi.ROLE_TEXT)}
buttons = sorted(o.name for o in find(frame, pyatspi.ROLE_PUSH_BUTTON))
check("the 4 labels by name", labels == sorted(FIELDS), str(labels))
check("the 4 fields named by their labels", sorted(texts) == sorted(FIELDS), str(sorted(texts)))
check("the 6 buttons by name", buttons == sorted(BUTTONS), str(buttons))
print(f"   scale 1: margins {check_margins('scale 1', frame)}")

# Tab from the first field to the second; Alt+A presses "Calculer".
keys.type("100")
keys.press("tab")
keys.type("19.6")
check("Tab moves from Hors-taxe to TVA (%)",
      poll("window", lambda: field_text(texts["TVA (%)"]) == "19.6", 10), field_text(texts["TVA (%)"]))
keys.press("alt+a")
check("100 and 19.6 give 119.60",
      poll("TTC", lambda: field_text(texts["Montant TTC"]).strip() == "119.60", 10),
      repr(field_text(texts["Montant TTC"])))
for letter, name in zip("htmc", FIELDS):
    keys.press(f"alt+{letter}")
    check(f"Alt+{letter.upper()} focuses {name}",
          poll("focus", lambda: focused_field(texts) == name, 10),
          str(focused_field(texts)))
screenshot("window", window(TITLE))

# The Wayland clipboard, both ways: Ctrl+C in "Montant TTC", then a text
# copied by another program pasted into "Montant TVA".
keys.press("alt+c")
keys.press("ctrl+a")
keys.press("ctrl+c")


def clipboard():
    result = subprocess.run(["wl-paste", "-n"], capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else None


check("Ctrl+C puts TTC on the Wayland clipboard",
      poll("clipboard", lambda: clipboard() == "          119.60", 10), repr(clipboard()))
copier = subprocess.Popen(["wl-copy", "--foreground", "42.50"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
time.sleep(0.5)
keys.press("alt+m")
keys.press("ctrl+a")
keys.press("ctrl+v")
check("Ctrl+V pastes from the Wayland clipboard",
      poll("pasted", lambda: field_text(texts["Montant TVA"]) == "42.50", 10),
      repr(field_text(texts["Montant TVA"])))
copier.kill()
copier.wait()

# Four amounts given: "Calculer" refuses with a box. A click on the main window
# leaves the box above it, with the focus; OK (Return) closes it.
keys.press("alt+a")
box = poll("window", lambda: (b := window("Information")) and b["focused"] and b, 20)
if not box:
    fatal("the information box opened with the focus", str(windows()))
before = field_text(texts["Hors-taxe"])
run.click(160, 30)  # txt_hta


def box_on_top():
    stack = windows()
    return stack and stack[-1]["name"] == "Information" and stack[-1]["focused"]


check("a click on the main window leaves the box above it, with the focus",
      poll("box on top", box_on_top, 10), str([(w["name"], w["focused"]) for w in windows()]))
screenshot("box")
keys.press("ctrl+a")
keys.press("backspace")
check("the main window took no keys meanwhile", field_text(texts["Hors-taxe"]) == before,
      repr(field_text(texts["Hors-taxe"])))
keys.press("return")
check("OK closes the box", poll("window", lambda: window("Information") is None, 10))
check("the main window has the focus back", poll("window", lambda: window(TITLE)["focused"], 10))

# Closed through the compositor, as its close binding does.
swaymsg(f'[app_id="^{APP_ID}$" title="^{TITLE}$"]', "kill")
run.farewell("closed through the compositor", "return")

# --- Other output scales: the same logical window; closed with "Fin".
for scale in (1.5, 2):
    run = Run(scale)
    size = (run.main["window_rect"]["width"], run.main["window_rect"]["height"])
    check(f"scale {scale}: the window is {CLIENT[0]} x {CLIENT[1]}", size == CLIENT, str(size))
    print(f"   scale {scale}: frame {outer_frame(run.main)[2:]} around the window {size}")
    screenshot(f"scale-{scale}", run.main)
    run.click(428, 128)  # "&Fin"
    run.farewell(f"scale {scale}: Fin", "escape" if scale == 2 else "return")

# --- Decorations drawn by Qt itself, as on GNOME and weston: sway leaves them
# to the client. The window geometry that the client gives the compositor is
# its visible bounds, shadows excluded (xdg-shell): there, the stored frame.
# From Qt 6.8 on, Qt also has GNOME's style (what it draws there), with a
# shadow outside the frame. Each is asked for by name: Qt warns on standard
# error, which fails the run, if it lacks one.
swaymsg(f'for_window [app_id="^{APP_ID}$"] border csd')
decorations = ["bradient"] + (["adwaita"] if qt_version >= (6, 8) else [])
for decoration, scale in [(d, s) for d in decorations for s in (1, 1.5)]:
    run = Run(scale, decoration)
    what = f"Qt's {decoration} decorations, scale {scale}"

    def visible_frame():
        w = window(TITLE)
        return w["window_rect"]["width"], w["window_rect"]["height"]

    # Qt learns that it draws the frame after the window is mapped; then it refits.
    check(f"{what}: the visible frame is 522 x 242",
          poll("window", lambda: visible_frame() == (522, 242), 10), str(visible_frame()))
    visible = visible_frame()
    run.main = window(TITLE)
    check(f"{what}: sway draws no frame around them",
          run.main["deco_rect"]["height"] == 0 and run.main["rect"]["width"] == visible[0],
          str((run.main["rect"], run.main["deco_rect"])))
    frame = main_frame()
    if frame is None:
        fatal(f"{what}: the window on the AT-SPI bus")
    print(f"   {what}: visible frame {visible}, margins {check_margins(what, frame)}")
    screenshot(f"csd-{decoration}-{scale}", run.main)
    swaymsg(f'[app_id="^{APP_ID}$" title="^{TITLE}$"]', "kill")
    run.farewell(f"{what}: closed through the compositor", "return")

finish()
