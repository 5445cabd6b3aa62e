#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The program seen through AT-SPI, as a screen reader sees it.
#   atspi_client.py session   the window, every text query, the announcements, the boxes
#   atspi_client.py late      accessibility off at the start: the program is not
#                             registered; turned on, it registers and is heard
#   atspi_client.py late-root-window-bus   the same, the bus named on the X root window
# Keys go in through xdotool, as a person types them; every wait is bounded, and
# a query that gets no answer (a frozen program) fails with a timeout.
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Milliseconds a query may take before it counts as unanswered; generous for
# the sanitizer build on a loaded machine, short beside a frozen program.
Atspi.set_timeout(10000, 15000)

FIELDS = ["Hors-taxe", "TVA (%)", "Montant TVA", "Montant TTC"]
BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}

failures = []


def check(what, ok, detail=""):
    if ok:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what} {detail}", file=sys.stderr)


def finish():
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        sys.exit(1)
    sys.exit(0)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=20)
        time.sleep(0.1)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True, timeout=20)


def fill(field, letter, text):
    """Alt+letter focuses the field through its label; its text is replaced by `text`.
    A key lost on the way (the first ones after a window shows, say) is typed again."""
    for attempt in range(3):
        # Openbox may report the window active before the server gives it the keyboard.
        subprocess.run(["xdotool", "windowactivate", "--sync", os.environ["RUXAMO_WINDOW"]],
                       check=False, timeout=20)
        # An Alt whose letter came too late opens the menu bar: leave it.
        if attempt:
            keys("Escape", "Escape")
        keys(f"alt+{letter}", "ctrl+a", "BackSpace")
        type_text(text)
        if poll("typed", lambda: field_text(field) == text, 10):
            return
    focused = find(field.getApplication(), pyatspi.ROLE_TEXT) + find(
        field.getApplication(), pyatspi.ROLE_PUSH_BUTTON)
    focused = [o.name for o in focused if o.getState().contains(pyatspi.STATE_FOCUSED)]
    check(f"{text!r} typed into {field.name}", False,
          f"{field_text(field)!r}, focus on {focused}")
    subprocess.run(["import", "-window", "root", "/tmp/a11y-typing.png"], check=False, timeout=20)
    finish()


def poll(what, fn, seconds):
    """fn's first true value within `seconds`, else None; events are delivered meanwhile."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = fn()
        except GLib.GError:
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.2)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ruxamo":
            return app
    return None


def find(root, role, name=None):
    def match(obj):
        return obj is not None and obj.getRole() == role and (name is None or obj.name == name)

    return pyatspi.findAllDescendants(root, match)


def window_of(app, role, name):
    for child in app:
        if child is not None and child.getRole() == role and child.name == name:
            return child
    return None


# --- text queries


def check_segments(field_name, text_iface, value):
    """Every boundary type at every offset from 0 to the end, with before and after."""
    size = len(value)
    problems = []
    for bname, boundary in BOUNDARIES.items():
        covered = []
        for offset in range(size + 1):
            for query in ("at", "before", "after"):
                call = {
                    "at": text_iface.getTextAtOffset,
                    "before": text_iface.getTextBeforeOffset,
                    "after": text_iface.getTextAfterOffset,
                }[query]
                try:
                    got, start, end = call(offset, boundary)
                except GLib.GError as error:
                    # A frozen program answers nothing: stop at once.
                    check(f"{field_name}: {query} {bname} at {offset} answered", False, str(error))
                    finish()
                where = f"{query} {bname} at {offset} of {value!r}: {got!r} {start}-{end}"
                if not (0 <= start <= end <= size) or got != value[start:end]:
                    problems.append(where)
                    continue
                if query == "at":
                    if bname == "char":
                        want = (value[offset : offset + 1], offset, min(offset + 1, size))
                        if offset == size:
                            want = ("", size, size)
                        if (got, start, end) != want:
                            problems.append(where)
                    elif size and not (start <= offset < end or offset == size == end > start):
                        problems.append(where)
                    elif not size and (start, end) != (0, 0):
                        problems.append(where)
                    if start < end:
                        covered.append((start, end))
                elif query == "before" and size and end > offset:
                    problems.append(where)
                elif query == "after" and size and start < min(offset + 1, size) and got:
                    problems.append(where)
        # The segments seen at every offset cover the text without gaps.
        joined = "".join(value[s:e] for s, e in sorted(set(covered)))
        if joined != value:
            problems.append(f"{bname} segments of {value!r} join to {joined!r}")
    check(f"{field_name}: every text query of {value!r} answered and consistent", not problems,
          "; ".join(problems[:5]))


def check_attribute_runs(field_name, text_iface, value):
    """The runs a screen reader builds the spoken line from cover the whole text."""
    size = len(value)
    offset, covered, bad = 0, 0, []
    while offset < size:
        attrs, start, end = text_iface.getAttributeRun(offset, False)
        if not (start <= offset < end <= size):
            bad.append(f"{offset}: {start}-{end}")
            break
        covered += end - max(start, offset)
        offset = end
    check(f"{field_name}: attribute runs cover all {size} characters of {value!r}",
          not bad and covered == size, ", ".join(bad))
    attrs, start, end = text_iface.getAttributes(0)
    check(f"{field_name}: attributes at 0 name the font", not size or "family-name:" in attrs,
          str(attrs))


# --- events


class Listener:
    def __init__(self, event_type):
        self.events = []
        self.event_type = event_type
        pyatspi.Registry.registerEventListener(self.on_event, event_type)

    def on_event(self, event):
        try:
            self.events.append((event.source.getRole(), event.source.name, event.detail1))
        except Exception as error:  # the source may be gone
            self.events.append((None, str(error), 0))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.on_event, self.event_type)


def expect_announcement(listener, text, seconds=20):
    got = poll(text, lambda: any(
        role == pyatspi.ROLE_NOTIFICATION and name == text and detail
        for role, name, detail in listener.events), seconds)
    check(f"announced: {text!r}", got, f"events: {listener.events[-5:]}")
    listener.events.clear()


def field_text(field):
    return field.queryText().getText(0, -1)


def field_by_name(frame, name):
    found = find(frame, pyatspi.ROLE_TEXT, name)
    return found[0] if found else None


def check_box(app, title, text):
    """A message box: an alert with its title, its text, an OK button."""
    def shown():
        box = window_of(app, pyatspi.ROLE_ALERT, title)
        return box if box and box.getState().contains(pyatspi.STATE_SHOWING) else None

    box = poll(title, shown, 30)
    check(f"box {title!r} is an alert", box is not None,
          str([(c.getRoleName(), c.name) for c in app if c is not None]))
    if box is None:
        return
    labels = [label.name for label in find(box, pyatspi.ROLE_LABEL)]
    check(f"box {title!r} reads {text!r}", text in labels, str(labels))
    check(f"box {title!r} has its OK button", bool(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")))
    keys("Return")
    closed = poll("closed", lambda: shown() is None, 30)
    check(f"box {title!r} closed with Return", closed)


def session():
    app = poll("application", application, 60)
    check("the program is on the AT-SPI bus", app is not None)
    if app is None:
        finish()
    frame = poll("frame", lambda: window_of(app, pyatspi.ROLE_FRAME, "Programme RUXAMO"), 30)
    check("its window is a frame named 'Programme RUXAMO'", frame is not None)
    if frame is None:
        finish()
    fields = {name: field_by_name(frame, name) for name in FIELDS}
    check("the four fields are named by their labels", all(fields.values()), str(fields))
    if not all(fields.values()):
        finish()

    for (name, field), letter in zip(fields.items(), "HTMC"):
        check_segments(name, field.queryText(), "")
        interfaces = set(pyatspi.listInterfaces(field))
        check(f"{name}: text, editable text and actions", {"Text", "EditableText", "Action"} <=
              interfaces, str(interfaces))
        labelled = [r for r in field.getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(f"{name}: labelled by its label", labelled and labelled[0].getTarget(0).name ==
              name, str(labelled))
        action = field.queryAction()
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
        check(f"{name}: Alt+{letter} among its key bindings", f"Alt+{letter}" in bindings,
              str(bindings))
        states = field.getState()
        check(f"{name}: editable, focusable", states.contains(pyatspi.STATE_EDITABLE) and
              states.contains(pyatspi.STATE_FOCUSABLE))
    notifications = Listener("object:state-changed:showing")

    # A calculation from the keyboard: the focus stays on the button.
    fill(fields["Hors-taxe"], "h", "100")
    fill(fields["TVA (%)"], "t", "19.6")
    keys("alt+a")
    expect_announcement(notifications,
                        "Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60")
    for name, field in fields.items():
        value = field_text(field)
        check(f"{name} holds a right-justified result", len(value) == 16 and value[0] == " ",
              repr(value))
        check_segments(name, field.queryText(), value)
        check_attribute_runs(name, field.queryText(), value)

    # Words between spaces, punctuation and a sentence end, typed into one field.
    fill(fields["Hors-taxe"], "h", "  1 2.5 , x. Y  ")
    check_segments("Hors-taxe", fields["Hors-taxe"].queryText(), "  1 2.5 , x. Y  ")
    check_attribute_runs("Hors-taxe", fields["Hors-taxe"].queryText(), "  1 2.5 , x. Y  ")

    # The reset buttons, each through its action, as a screen reader user may.
    resets = [find(frame, pyatspi.ROLE_PUSH_BUTTON, f"Remettre à zéro : {name}") for name in FIELDS]
    check("four reset buttons", all(resets),
          str([b.name for b in find(frame, pyatspi.ROLE_PUSH_BUTTON)]))
    for name, (button, *_) in zip(FIELDS, resets):
        button.queryAction().doAction(0)
        expect_announcement(notifications, f"{name} vidé")
        check(f"{name} emptied", poll("empty", lambda: field_text(fields[name]) == "", 20))
    notifications.close()

    # A refusal: the information box.
    keys("alt+a")
    check_box(app, "Information", "Renseigner DEUX valeurs...")
    # An arithmetic fault: the error box, titled with the application's title.
    fill(fields["TVA (%)"], "t", "-100")
    fill(fields["Montant TTC"], "c", "50")
    keys("alt+a")
    check_box(app, "ruxamo", "Division flottante par zéro.")
    finish()


def set_enabled(on):
    subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled", f"variant:boolean:{on}"],
                   check=True, timeout=20, stdout=subprocess.DEVNULL)


# Seconds from accessibility turning on to the program's window and fields on the
# AT-SPI desktop: a screen reader started after the program finds it at once.
LATE_START_LIMIT = 2


def late(root_window_bus):
    """Off when the program started; a screen reader, already listening, turns it on.
    With the bus named on the X root window, Qt 6.8 takes accessibility as
    on from the start; without it, the program is not registered while it is off."""
    if not root_window_bus:
        check("the program is not registered while accessibility is off", application() is None)
    notifications = Listener("object:state-changed:showing")
    found = {}

    def window_and_fields():
        app = application()
        frame = app and window_of(app, pyatspi.ROLE_FRAME, "Programme RUXAMO")
        fields = frame and {name: field_by_name(frame, name) for name in FIELDS}
        if not fields or not all(fields.values()):
            return None
        found["after"] = time.monotonic() - turned_on
        return fields

    turned_on = time.monotonic()
    set_enabled("true")
    fields = poll("window and fields", window_and_fields, LATE_START_LIMIT)
    after = found.get("after", time.monotonic() - turned_on)
    print(f"late start: window and fields found {after:.2f} s after accessibility turned on")
    check(f"the window and its four fields within {LATE_START_LIMIT} s", fields and
          after <= LATE_START_LIMIT, f"{after:.2f} s, application: {application()}")
    if not fields:
        finish()
    fill(fields["Hors-taxe"], "h", "50")
    fill(fields["TVA (%)"], "t", "5.5")
    keys("alt+a")
    expect_announcement(notifications,
                        "Hors-taxe 50.00, TVA (%) 5.50, Montant TVA 2.75, Montant TTC 52.75")
    finish()


def main():
    mode = sys.argv[1]
    if mode == "session":
        session()
    elif mode == "late":
        late(root_window_bus=False)
    elif mode == "late-root-window-bus":
        late(root_window_bus=True)


if __name__ == "__main__":
    main()
