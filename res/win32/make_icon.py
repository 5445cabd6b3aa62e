#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Makes ruxamo.ico: the XPM's 32 x 32 in the 16 standard colours first, as the
program has always shown it; then, in 32-bit colour, the 16 x 16 drawn for its
size (a downscale blurs "TVA" away) and 20, 24, 32, 40, 48 and 256 drawn from
the SVG, the sizes Windows asks for at 100 to 250 %.

make_icon.py ruxamo.xpm ruxamo-16.xpm ruxamo.svg rsvg-convert out.ico
"""
import re
import struct
import subprocess
import sys
import zlib

# The 16 standard colours in their usual palette order.
PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]


def read_xpm(path):
    """Rows of palette indices, None where transparent."""
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, ncolours, cpp = map(int, strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, rest = line[:cpp], line[cpp:].split()
        value = rest[rest.index("c") + 1]
        colours[key] = None if value == "None" else PALETTE.index(int(value.lstrip("#"), 16))
    rows = strings[1 + ncolours:1 + ncolours + height]
    return width, [[colours[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def mask_rows(transparent):
    """The AND mask, bottom-up, 1 where transparent, rows padded to 32 bits."""
    out = b""
    for row in reversed(transparent):
        bits = bytearray((len(row) + 31) // 32 * 4)
        for x, clear in enumerate(row):
            if clear:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return out


def bmp_header(size, bpp, image_bytes):
    # The height counts the colour bitmap and the mask.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bpp, 0, image_bytes, 0, 0,
                       16 if bpp == 4 else 0, 0)


def four_bit_entry(size, pixels):
    xor = b""
    for row in reversed(pixels):
        packed = bytearray((size * 4 + 31) // 32 * 4)
        for x, index in enumerate(row):
            packed[x // 2] |= (index or 0) << (4 if x % 2 == 0 else 0)
        xor += packed
    mask = mask_rows([[p is None for p in row] for row in pixels])
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, c >> 8 & 0xFF, c >> 16, 0) for c in PALETTE)
    return bmp_header(size, 4, len(xor) + len(mask)) + palette + xor + mask


def read_png(data):
    """An 8-bit RGBA PNG as rows of (r, g, b, a) tuples."""
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour_type, interlace) != (8, 6, 0):
                sys.exit("make_icon.py: rsvg-convert gave a PNG other than 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, prior, rows = zlib.decompress(idat), width * 4, bytearray(width * 4), []
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up, up_left = prior[i], prior[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(row[x * 4:x * 4 + 4]) for x in range(width)])
        prior = row
    return rows


def true_colour_entry(size, rgba):
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rgba) for r, g, b, a in row)
    mask = mask_rows([[a == 0 for *_, a in row] for row in rgba])
    return bmp_header(size, 32, len(xor) + len(mask)) + xor + mask


def png_entry(size, rgba):
    # Written here rather than taken from rsvg-convert: the bytes depend on nothing else.
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rgba)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def xpm_rgba(pixels):
    return [[(0, 0, 0, 0) if i is None else (PALETTE[i] >> 16, PALETTE[i] >> 8 & 0xFF, PALETTE[i] & 0xFF, 255)
             for i in row] for row in pixels]


def main(xpm, xpm16, svg, rsvg_convert, out):
    size, pixels = read_xpm(xpm)
    if size != 32 or len(pixels) != 32:
        sys.exit("make_icon.py: the XPM must be 32 x 32")
    size16, pixels16 = read_xpm(xpm16)
    if size16 != 16 or len(pixels16) != 16:
        sys.exit("make_icon.py: the small XPM must be 16 x 16")
    entries = [(32, 16, 4, four_bit_entry(32, pixels)),
               (16, 0, 32, true_colour_entry(16, xpm_rgba(pixels16)))]
    for drawn in (20, 24, 32, 40, 48, 256):
        png = subprocess.run([rsvg_convert, "-w", str(drawn), "-h", str(drawn), svg],
                             check=True, stdout=subprocess.PIPE).stdout
        rgba = read_png(png)
        entry = png_entry(drawn, rgba) if drawn == 256 else true_colour_entry(drawn, rgba)
        entries.append((drawn, 0, 32, entry))
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset, directory, images = 6 + 16 * len(entries), b"", b""
    for size, colours, bpp, data in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp, len(data),
                                 offset + len(images))
        images += data
    with open(out, "wb") as f:
        f.write(header + directory + images)


if __name__ == "__main__":
    main(*sys.argv[1:])
