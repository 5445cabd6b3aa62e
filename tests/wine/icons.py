#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""The icon's pictures, and the same pictures in the program and both installers:

icons.py ruxamo.ico ruxamo-16.xpm ruxamo.exe ruxamo-VERSION-setup.exe ruxamo-VERSION.msi

- ruxamo.ico: first the 32 x 32 in 16 colours (the window's icon), then in
  32-bit colour 16 (the XPM drawn for that size, pixel for pixel), 20, 24, 32,
  40, 48 and 256;
- ruxamo.exe: "MAINICON" holds those images, in that order, byte for byte;
- the installer's and the MSI's icons are the same images.
"""
import re
import struct
import subprocess
import sys

EXPECTED = [(32, 4), (16, 32), (20, 32), (24, 32), (32, 32), (40, 32), (48, 32), (256, 32)]
RT_ICON, RT_GROUP_ICON = 3, 14


def fail(message):
    sys.exit("FAIL: " + message)


def read_ico(data):
    """[(size, bpp, image bytes)] in directory order."""
    _, kind, count = struct.unpack_from("<HHH", data)
    if kind != 1:
        fail("not an icon file")
    images = []
    for i in range(count):
        w, _, _, _, _, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((w or 256, bpp, data[offset:offset + length]))
    return images


def resources(data):
    """{(type, name or id): [bytes of each language]} of a PE file."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional = struct.unpack_from("<HxxxxxxxxxxxxH", data, pe + 6)
    opt = pe + 24
    magic = struct.unpack_from("<H", data, opt)[0]
    rsrc_rva = struct.unpack_from("<I", data, opt + (112 if magic == 0x20B else 96) + 2 * 8)[0]
    table = opt + optional

    def to_offset(rva):
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if address <= rva < address + max(size, 1):
                return rva - address + raw
        fail("resource address outside every section")

    base = to_offset(rsrc_rva)

    def entries(at):
        named, numbered = struct.unpack_from("<HH", data, base + at + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            if key & 0x80000000:
                at_name = base + (key & 0x7FFFFFFF)
                length = struct.unpack_from("<H", data, at_name)[0]
                key = data[at_name + 2:at_name + 2 + 2 * length].decode("utf-16-le")
            yield key, target

    found = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            for _, leaf in entries(languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found.setdefault((kind, name), []).append(data[to_offset(rva):to_offset(rva) + size])
    return found


def group_images(found, group):
    """The images of one icon group, in its order."""
    data = found[(RT_GROUP_ICON, group)][0]
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        w, _, _, _, _, bpp, _, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        images.append((w or 256, bpp, found[(RT_ICON, icon_id)][0]))
    return images


def xpm_pixels(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    w, h, n, _ = map(int, strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + n]:
        value = line[1:].split()[1]
        colours[line[0]] = None if value == "None" else int(value.lstrip("#"), 16)
    return [[colours[c] for c in row] for row in strings[1 + n:1 + n + h]]


def bmp_pixels(image, size):
    """Top-down rows of 0xRRGGBB, None where transparent, of a 32-bit entry."""
    header = struct.unpack_from("<I", image)[0]
    rows = []
    for y in range(size):
        at = header + (size - 1 - y) * size * 4
        row = []
        for x in range(size):
            b, g, r, a = image[at + 4 * x:at + 4 * x + 4]
            row.append(None if a == 0 else (r << 16 | g << 8 | b) if a == 255 else -1)
        rows.append(row)
    return rows


def main(ico, xpm16, exe, setup, msi):
    images = read_ico(open(ico, "rb").read())
    got = [(size, bpp) for size, bpp, _ in images]
    if got != EXPECTED:
        fail(f"the icon holds {got}, not {EXPECTED}")
    if struct.unpack_from("<I", images[0][2], 32)[0] != 16:
        fail("the first image does not have 16 colours")
    if bmp_pixels(images[1][2], 16) != xpm_pixels(xpm16):
        fail("the 16 x 16 image is not ruxamo-16.xpm pixel for pixel")

    if group_images(resources(open(exe, "rb").read()), "MAINICON") != images:
        fail("MAINICON in ruxamo.exe is not the icon's images in order")

    # NSIS keeps its own group id; what counts is that every picture is there.
    setup_found = resources(open(setup, "rb").read())
    groups = [name for kind, name in setup_found if kind == RT_GROUP_ICON]
    if len(groups) != 1 or sorted(group_images(setup_found, groups[0])) != sorted(images):
        fail("the installer's icon is not the program's")

    stream = subprocess.run(["msiinfo", "extract", msi, "Icon.ruxamo.ico"], check=True,
                            capture_output=True).stdout
    if read_ico(stream) != images:
        fail("the MSI's icon is not the program's")
    print("icon: " + ", ".join(f"{s} x {s} {b}-bit" for s, b in got) + "; the same in the program and both installers")


if __name__ == "__main__":
    main(*sys.argv[1:])
