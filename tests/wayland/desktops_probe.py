#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# One run of the real program on a desktop's own compositor (desktops.sh
# starts it): the window's frame and client area as the compositor and a screen
# reader see them, a screenshot, on GNOME the "A propos" box opened by its keys,
# the farewell box from "Fin" (parent, modality, stacking, place, buttons), exit
# status and standard error. Prints what it measured; fails only when the
# program cannot be driven at all.
#   desktops_probe.py DESKTOP SCALE PROGRAM OUTPUT_FOLDER WORK_FOLDER
import json
import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402



def gnome_scale(wanted):
    """Puts the shell's one monitor at the supported scale nearest WANTED."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(method, args):
        return bus.call_sync("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                             "org.gnome.Mutter.DisplayConfig", method, args, None,
                             Gio.DBusCallFlags.NONE, 20000, None).unpack()

    serial, monitors, _, _ = call("GetCurrentState", None)
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next((m for m in modes if m[6].get("is-current")), modes[0])
    scale = min(mode[5], key=lambda s: abs(s - wanted))
    call("ApplyMonitorsConfig", GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (
        serial, 1, [(0, 0, scale, 0, True, [(connector, mode[0], {})])], {})))
    print(f"   monitor {connector} {mode[0]} at scale {scale}")


if sys.argv[1] == "--gnome-scale":
    gnome_scale(float(sys.argv[2]))
    sys.exit(0)
desktop, scale, program, out_dir, work = sys.argv[1:6]
TITLE = "Programme RUXAMO"
BOX = "Information"
APP_ID = "fr.ruxamo.ruxamo"
Atspi.set_timeout(5000, 10000)
# What the desktop's session tells its programs; Qt picks its decorations by it.
SESSION_ENV = {
    "gnome": {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome",
              "DESKTOP_SESSION": "gnome"},
    "kde": {"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_DESKTOP": "KDE",
            "DESKTOP_SESSION": "plasma", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "6"},
    "weston": {"XDG_CURRENT_DESKTOP": "weston"},
}
report = {"desktop": desktop, "scale": scale}


def say(*args):
    print(*args, flush=True)


def poll(fn, seconds):
    end = time.monotonic() + seconds
    while True:
        try:
            value = fn()
        except (GLib.Error, RuntimeError, LookupError):
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.2)


def rect(r):
    return {"x": r[0], "y": r[1], "width": r[2], "height": r[3]}


# --- the compositors' views: each gives the program's windows, bottom to top,
# as dicts with title, frame (the visible bounds), focused, parent and what the
# compositor knows besides.


class Gnome:
    """gnome-shell, asked through Eval (the shell runs in unsafe mode)."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def eval(self, code):
        ok, out = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell",
                                     "Eval", GLib.Variant("(s)", (code,)), None,
                                     Gio.DBusCallFlags.NONE, 20000, None).unpack()
        if not ok:
            raise RuntimeError(out)
        return json.loads(out) if out else None

    def windows(self):
        return self.eval("""
            const tracker = imports.gi.Shell.WindowTracker.get_default();
            const r = r => [r.x, r.y, r.width, r.height];
            global.display.sort_windows_by_stacking(global.display.list_all_windows())
                .filter(w => w.get_wm_class() === '%s').map(w => ({
                    title: w.get_title(), app_id: w.get_wm_class(),
                    frame: r(w.get_frame_rect()), buffer: r(w.get_buffer_rect()),
                    focused: w.has_focus(), parent: w.get_transient_for()?.get_title() ?? null,
                    modal: w.get_window_type() === imports.gi.Meta.WindowType.MODAL_DIALOG,
                    type: w.get_window_type(), server_frame: w.decorated,
                    minimizable: w.can_minimize(), maximizable: w.can_maximize(),
                    desktop_file: tracker.get_window_app(w)?.get_id() ?? null,
                    app_name: tracker.get_window_app(w)?.get_name() ?? null,
                }));""" % APP_ID)

    def keys(self, *chords):
        """Chords ("Alt_L+question") from a keyboard of the shell's own, each held
        a moment as a person holds it: Qt asks for a menu's grab while its key is down."""
        # A new device takes a moment to join the seat: keys sent at once are lost.
        if not self.eval("""const C = imports.gi.Clutter;
            const fresh = !global._rxKeyboard;
            if (fresh)
                global._rxKeyboard = global.stage.context.get_backend().get_default_seat()
                    .create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE);
            globalThis.rxKey = (name, down) => global._rxKeyboard.notify_keyval(
                imports.gi.GLib.get_monotonic_time(), C[`KEY_${name}`],
                down ? C.KeyState.PRESSED : C.KeyState.RELEASED);
            !fresh"""):
            time.sleep(1)
        for chord in chords:
            names = chord.split("+")
            for name in names:
                self.eval(f"rxKey('{name}', true)")
            time.sleep(0.4)
            for name in reversed(names):
                self.eval(f"rxKey('{name}', false)")
            time.sleep(0.4)

    def screenshot(self, path):
        self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                           "org.gnome.Shell.Screenshot", "Screenshot",
                           GLib.Variant("(bbs)", (False, False, path)), None,
                           Gio.DBusCallFlags.NONE, 20000, None)
        return True

    def output(self):
        return self.eval("""const m = global.display.get_primary_monitor();
            const g = global.display.get_monitor_geometry(m);
            [g.width, g.height, global.display.get_monitor_scale(m)]""")


class Kde:
    """KWin, asked through a script of its own: it prints the windows as JSON."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.log = os.environ["KWIN_LOG"]
        self.count = 0

    def call(self, path, iface, method, args=None):
        return self.bus.call_sync("org.kde.KWin", path, iface, method, args, None,
                                  Gio.DBusCallFlags.NONE, 20000, None).unpack()

    def ask(self, expression):
        """The value of a KWin script's EXPRESSION, through its log."""
        self.count += 1
        mark = f"ruxamo-probe-{self.count}:"
        script = f"{work}/kwin-{self.count}.js"
        with open(script, "w") as f:
            f.write("const r = g => [g.x, g.y, g.width, g.height];\n"
                    f"print('{mark}' + JSON.stringify({expression}));\n")
        (number,) = self.call("/Scripting", "org.kde.kwin.Scripting", "loadScript",
                              GLib.Variant("(ss)", (script, f"probe{self.count}")))
        self.call(f"/Scripting/Script{number}", "org.kde.kwin.Script", "run")
        try:
            line = poll(lambda: next((ln for ln in open(self.log, errors="replace")
                                      if mark in ln), None), 10)
        finally:
            self.call("/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                      GLib.Variant("(s)", (f"probe{self.count}",)))
        if not line:
            raise RuntimeError("KWin's script printed nothing")
        return json.loads(line.split(mark, 1)[1])

    def windows(self):
        return self.ask("""workspace.stackingOrder.filter(w => w.resourceClass === '%s')
                .map(w => ({
                    title: w.caption, app_id: w.resourceClass, desktop_file: w.desktopFileName,
                    frame: r(w.frameGeometry), client: r(w.clientGeometry),
                    buffer: r(w.bufferGeometry), focused: w.active,
                    parent: w.transientFor ? w.transientFor.caption : null, modal: w.modal,
                    server_frame: !w.noBorder, minimizable: w.minimizable,
                    maximizable: w.maximizable,
                }))""" % APP_ID)

    def screenshot(self, path):
        # KWin's own screenshot interface; in virtual mode it may have nothing to give.
        read, write = os.pipe()
        fds = Gio.UnixFDList.new()
        fds.append(write)
        os.close(write)
        try:
            result, _ = self.bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), None,
                Gio.DBusCallFlags.NONE, 20000, fds, None)
        except GLib.Error as e:
            os.close(read)
            report.setdefault("notes", []).append(f"KWin gave no screenshot: {e.message}")
            return False
        meta = result.unpack()[0]
        data = b""
        with os.fdopen(read, "rb") as f:
            while chunk := f.read(1 << 20):
                data += chunk
        width, height, stride = meta["width"], meta["height"], meta["stride"]
        raw = f"{work}/shot.rgba"
        with open(raw, "wb") as f:
            for y in range(height):
                f.write(data[y * stride:y * stride + width * 4])
        # QImage::Format_ARGB32_Premultiplied (6) or RGB32 (4): BGRA in memory.
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", f"bgra:{raw}",
                        path], check=True, timeout=60)
        return True

    def output(self):
        return self.ask("(s => [s.geometry.width, s.geometry.height, s.devicePixelRatio])"
                        "(workspace.screens[0])")


class Weston:
    """weston: nothing to ask; screenshots through its screenshooter (--debug)."""

    def windows(self):
        return None

    def screenshot(self, path):
        before = set(os.listdir(work))
        subprocess.run(["weston-screenshooter"], cwd=work, check=False, timeout=30,
                       capture_output=True)
        new = [n for n in set(os.listdir(work)) - before if n.endswith(".png")]
        if not new:
            return False
        shutil.move(f"{work}/{new[0]}", path)
        return True

    def output(self):
        return None


compositor = {"gnome": Gnome, "kde": Kde, "weston": Weston}[desktop]()

# --- the screen reader's view


def application():
    desk = pyatspi.Registry.getDesktop(0)
    return next((a for a in desk if a is not None and a.name == "ruxamo"), None)


def frame_named(app, name):
    return next((c for c in app if c is not None and c.name == name), None)


def descendants(obj):
    for child in obj:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(obj):
    e = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return e.x, e.y, e.width, e.height


def press(obj):
    # Qt clicks a button pressed this way a moment later, so the call returns at once.
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def shot(name):
    path = f"{out_dir}/{desktop}-{scale}-{name}.png"
    if compositor.screenshot(path):
        report.setdefault("screenshots", []).append(path)


def finish(status):
    with open(f"{out_dir}/{desktop}-{scale}.json", "w") as f:
        json.dump(report, f, indent=1)
    say(json.dumps(report, indent=1))
    sys.exit(status)


# --- the run

env = dict(os.environ, QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **SESSION_ENV[desktop])
# weston tells nothing of its windows: the program's own requests (parent,
# sizes) then come from libwayland's trace, kept apart from what Qt prints.
TRACE = desktop == "weston"
if TRACE:
    env["WAYLAND_DEBUG"] = "client"
stderr_path = f"{work}/stderr-{desktop}-{scale}"
with open(stderr_path, "w") as err:
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=err)
report["output"] = compositor.output()
app = poll(application, 30)
main = app and poll(lambda: frame_named(app, TITLE), 20)
if not main:
    report["failed"] = "the program's window never showed on the AT-SPI bus"
    process.kill()
    finish(1)


def compositor_window(title):
    found = compositor.windows()
    if found is None:
        return None
    return next((w for w in found if w["title"] == title), None)


if desktop != "weston":
    poll(lambda: compositor_window(TITLE), 20)
# Qt refits the window once it knows what frame it has; let that settle.
time.sleep(1.5)
controls = [extents(o) for o in descendants(main)
            if o.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL)]
# The window's client area (menu bar included) and the margin below the last
# row, both in the window's own coordinates as Qt gives them.
client = extents(main)
report["client_atspi"] = list(client)
report["lowest_control_bottom"] = max(y + h for _, y, _, h in controls)
report["bottom_margin"] = client[1] + client[3] - report["lowest_control_bottom"]
report["menu_bar"] = next((list(extents(o)) for o in descendants(main)
                           if o.getRole() == pyatspi.ROLE_MENU_BAR), None)
report["main"] = compositor_window(TITLE)
shot("window")

# On GNOME, keys too: "?" > "A propos" by its letters, then OK through AT-SPI.
if desktop == "gnome":
    compositor.keys("Alt_L+question", "a")
    about = poll(lambda: frame_named(app, BOX), 10)
    report["about_box"] = about and poll(lambda: compositor_window(BOX), 10)
    if about:
        shot("about")
        press(next(o for o in descendants(about) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON))
        poll(lambda: frame_named(app, BOX) is None, 10)

press(next(o for o in descendants(main)
           if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Fin"))
box = poll(lambda: frame_named(app, BOX), 20)
if box is None:
    report["failed"] = "no farewell box after Fin"
    process.kill()
    finish(1)
if desktop != "weston":
    poll(lambda: (w := compositor_window(BOX)) and w["focused"], 10)
time.sleep(1)
stack = compositor.windows()
report["box"] = stack and next((w for w in stack if w["title"] == BOX), None)
report["stacking_bottom_to_top"] = stack and [w["title"] for w in stack]
box_size = extents(box)
report["box_client_atspi"] = [box_size[2], box_size[3]]
if report["box"] and report["main"]:
    b, m = report["box"]["frame"], report["main"]["frame"]
    report["box_centre_offset_from_main_centre"] = [
        (b[0] + b[2] / 2) - (m[0] + m[2] / 2), (b[1] + b[3] / 2) - (m[1] + m[3] / 2)]
shot("box")

press(next(o for o in descendants(box) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON))
try:
    report["exit_status"] = process.wait(20)
except subprocess.TimeoutExpired:
    process.kill()
    report["exit_status"] = "still running after OK; killed"
with open(stderr_path) as err:
    lines = err.read().splitlines(keepends=True)
if TRACE:
    trace = [ln for ln in lines if ln.startswith("[") and "] " in ln]
    lines = [ln for ln in lines if ln not in trace]
    report["xdg_toplevel_requests"] = [
        ln.split("-> ", 1)[1].strip() for ln in trace
        if "-> xdg_toplevel" in ln and any(r in ln for r in (
            "set_parent", "set_title", "set_app_id", "set_min_size", "set_max_size"))]
report["stderr"] = "".join(lines)
finish(0)
