#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Writes a zip whose bytes depend on its files' contents only: entries in the
order given, every date SOURCE_DATE_EPOCH, no owner or permission bits.
Entries named *.txt become CRLF text with a BOM, for Notepad; --text makes
such a text file alone (the installers' LICENSE.txt).

make_zip.py OUT.zip SOURCE_DATE_EPOCH NAME=PATH...
make_zip.py --text IN OUT.txt
"""
import sys
import time
import zipfile


def windows_text(data):
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    return b"\xef\xbb\xbf" + data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def write_text(source, out):
    with open(out, "wb") as f:
        f.write(windows_text(open(source, "rb").read()))


def main(out, epoch, *entries):
    # DOS dates start in 1980.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with zipfile.ZipFile(out, "w") as archive:
        for entry in entries:
            name, path = entry.split("=", 1)
            data = open(path, "rb").read()
            if name.endswith(".txt"):
                data = windows_text(data)
            info = zipfile.ZipInfo(name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    if sys.argv[1] == "--text":
        write_text(*sys.argv[2:])
    else:
        main(*sys.argv[1:])
