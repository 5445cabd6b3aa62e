#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""The PE headers of ruxamo.exe, as Windows' loader reads them:

pe.py RUXAMO.EXE

the subsystem (GUI) and the Windows version it asks for (10: it imports
functions of Windows 10), the hardening marks, no link time (two builds, same
bytes). One line a failing row, named by what it checks."""
import struct
import sys

DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT, TERMINAL_SERVER_AWARE = 0x40, 0x20, 0x100, 0x8000


def headers(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"pe.py: {path} is not a PE file")
    machine, _, timestamp = struct.unpack_from("<HHI", data, pe + 4)
    opt = pe + 24
    magic = struct.unpack_from("<H", data, opt)[0]
    os_major, os_minor, _, _, sub_major, sub_minor = struct.unpack_from("<6H", data, opt + 40)
    subsystem, characteristics = struct.unpack_from("<HH", data, opt + 68)
    return {"machine": machine, "timestamp": timestamp, "magic": magic,
            "os": (os_major, os_minor), "subsystem version": (sub_major, sub_minor),
            "subsystem": subsystem, "characteristics": characteristics}


def main(path):
    h = headers(path)
    flags = h["characteristics"]
    rows = [
        ("x86-64 (PE32+)", h["machine"] == 0x8664 and h["magic"] == 0x20B),
        ("Windows GUI subsystem", h["subsystem"] == 2),
        # Windows 8 (6.2) is the least that tells an older loader no; 10 is what it needs.
        ("subsystem version 10.0", h["subsystem version"] == (10, 0)),
        ("OS version 10.0", h["os"] == (10, 0)),
        ("DYNAMIC_BASE", flags & DYNAMIC_BASE),
        ("HIGH_ENTROPY_VA", flags & HIGH_ENTROPY_VA),
        ("NX_COMPAT", flags & NX_COMPAT),
        ("TERMINAL_SERVER_AWARE", flags & TERMINAL_SERVER_AWARE),
        ("no link time", h["timestamp"] == 0),
    ]
    failed = [name for name, ok in rows if not ok]
    for name in failed:
        print(f"FAIL: {path}: {name} ({h})")
    print(f"{len(rows) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
