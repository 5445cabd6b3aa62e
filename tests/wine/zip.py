#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""The zip for use without installing:

zip.py ruxamo-VERSION.zip ruxamo.exe LICENSE

ruxamo.exe as built, LICENSE.txt and LISEZMOI.txt, in that order and nothing
else; both texts CRLF throughout (no bare LF), as Notepad reads them, and the
licence the project's own text.
"""
import sys
import zipfile


def main(archive, exe, licence):
    with zipfile.ZipFile(archive) as z:
        names = z.namelist()
        if names != ["ruxamo.exe", "LICENSE.txt", "LISEZMOI.txt"]:
            sys.exit(f"FAIL: the zip holds {names}")
        if z.read("ruxamo.exe") != open(exe, "rb").read():
            sys.exit("FAIL: the zip's ruxamo.exe is not the one built")
        for name in names[1:]:
            text = z.read(name)
            if text.count(b"\n") != text.count(b"\r\n") or b"\r\n" not in text:
                sys.exit(f"FAIL: {name} has line ends other than CRLF")
        if z.read("LICENSE.txt").lstrip(b"\xef\xbb\xbf").replace(b"\r\n", b"\n") != open(licence, "rb").read():
            sys.exit("FAIL: the zip's LICENSE.txt is not the project's LICENSE")
    print("zip: ruxamo.exe, LICENSE.txt and LISEZMOI.txt, both texts CRLF")


if __name__ == "__main__":
    main(*sys.argv[1:])
