#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Writes a zip whose bytes depend on its files' contents only: entries in the
order given, every date SOURCE_DATE_EPOCH, no owner or permission bits.
Entries named *.txt become CRLF text with a BOM, for Notepad.

make_zip.py OUT.zip SOURCE_DATE_EPOCH NAME=PATH...
"""
import sys
import time
import zipfile


def main(out, epoch, *entries):
    # DOS dates start in 1980.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with zipfile.ZipFile(out, "w") as archive:
        for entry in entries:
            name, path = entry.split("=", 1)
            data = open(path, "rb").read()
            if name.endswith(".txt"):
                data = b"\xef\xbb\xbf" + data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            info = zipfile.ZipInfo(name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main(*sys.argv[1:])
