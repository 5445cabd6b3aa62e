# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# A keyboard and a pointer that stay connected to a wlroots compositor for the
# whole test, through its virtual-keyboard and virtual-pointer protocols, so
# that no key or click is lost when a one-shot tool's device goes away. Speaks
# the Wayland wire protocol itself: Debian 12 has no Python binding for it.
import array
import ctypes
import os
import socket
import struct
import time

# evdev key codes (linux/input-event-codes.h) of a US keyboard.
KEYS = {
    "esc": 1, "escape": 1, "backspace": 14, "tab": 15, "return": 28, "ctrl": 29, "shift": 42,
    "alt": 56,
    "space": 57, "period": 52, "minus": 12, "slash": 53, "left": 105, "right": 106,
    "up": 103, "down": 108, "f4": 62,
}
for i, c in enumerate("1234567890"):
    KEYS[c] = 2 + i
for row, start in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    for i, c in enumerate(row):
        KEYS[c] = start + i
CHARS = {".": "period", "-": "minus", " ": "space"}
# Their bits in the default keymap's modifier mask.
MODIFIERS = {"shift": 1 << 0, "ctrl": 1 << 2, "alt": 1 << 3}
BTN_LEFT = 0x110


def _keymap():
    """The default XKB keymap (evdev rules, us) as text, from libxkbcommon."""
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_get_as_string.restype = ctypes.c_void_p
    xkb.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
    context = xkb.xkb_context_new(0)
    keymap = xkb.xkb_keymap_new_from_names(context, None, 0)
    if not keymap:
        raise RuntimeError("libxkbcommon made no keymap")
    return ctypes.string_at(xkb.xkb_keymap_get_as_string(keymap, 1)) + b"\0"


class VirtualInput:
    def __init__(self, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(display)
        self.next_id = 2
        self.buffer = b""
        self.globals = {}
        registry = self._new_id()
        self._send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
        self.roundtrip()
        seat = self._bind("wl_seat", 1)
        pointers = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        keyboards = self._bind("zwp_virtual_keyboard_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(pointers, 0, struct.pack("<II", 0, self.pointer))
        self.keyboard = self._new_id()
        self._send(keyboards, 0, struct.pack("<II", seat, self.keyboard))
        keymap = _keymap()
        fd = os.memfd_create("keymap")
        os.write(fd, keymap)
        self._send(self.keyboard, 0, struct.pack("<II", 1, len(keymap)), fd)  # xkb v1
        os.close(fd)
        self.roundtrip()

    # --- the wire
    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, obj, opcode, args=b"", fd=None):
        message = struct.pack("<II", obj, ((8 + len(args)) << 16) | opcode) + args
        ancillary = []
        if fd is not None:
            ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))]
        self.sock.sendmsg([message], ancillary)

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise RuntimeError(f"the compositor offers no {interface}")
        name = self.globals[interface]
        new = self._new_id()
        text = interface.encode() + b"\0"
        text += b"\0" * (-len(text) % 4)
        self._send(2, 0, struct.pack("<I", name) + struct.pack("<I", len(interface) + 1) + text +
                   struct.pack("<II", version, new))
        return new

    def roundtrip(self):
        """Returns once the compositor has handled every request sent so far."""
        callback = self._new_id()
        self._send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from(
                    "<I", self.buffer, 4)[0] >> 16:
                data = self.sock.recv(65536)
                if not data:
                    raise RuntimeError("the compositor closed the connection")
                self.buffer += data
            obj, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", body)
                raise RuntimeError(f"protocol error {code}: {body[12:12 + length - 1].decode()}")
            if obj == 2 and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", body)
                self.globals[body[8:8 + length - 1].decode()] = name
            if obj == callback:
                return

    # --- what a person does
    def _time(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def key(self, code, pressed):
        self._send(self.keyboard, 1, struct.pack("<III", self._time(), code, 1 if pressed else 0))
        self.roundtrip()

    def press(self, combo):
        """A key or a chord such as "alt+t" or "ctrl+a", held as long as a person holds it."""
        names = combo.lower().split("+")
        # A virtual keyboard states its modifiers itself; the compositor does not
        # work them out from its keys.
        held = 0
        for name in names:
            self.key(KEYS[name], True)
            if name in MODIFIERS:
                held |= MODIFIERS[name]
                self.modifiers(held)
            time.sleep(0.03)
        for name in reversed(names):
            self.key(KEYS[name], False)
            if name in MODIFIERS:
                held &= ~MODIFIERS[name]
                self.modifiers(held)
            time.sleep(0.03)
        time.sleep(0.1)

    def modifiers(self, depressed):
        self._send(self.keyboard, 2, struct.pack("<IIII", depressed, 0, 0, 0))
        self.roundtrip()

    def type(self, text):
        for c in text:
            self.press(CHARS.get(c, c))

    def move(self, x, y, width, height):
        """The pointer to (x, y) of a layout `width` x `height` in logical pixels."""
        self._send(self.pointer, 1, struct.pack("<IIIII", self._time(), x, y, width, height))
        self._send(self.pointer, 4, struct.pack("<I", self._time()))
        self.roundtrip()

    def click(self, button=BTN_LEFT):
        for state in (1, 0):
            self._send(self.pointer, 2, struct.pack("<III", self._time(), button, state))
            self._send(self.pointer, 4, struct.pack("<I", self._time()))
            self.roundtrip()
            time.sleep(0.05)
