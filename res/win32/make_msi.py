#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Builds the per-machine MSI with wixl, with bytes that depend on the inputs only.

make_msi.py OUT.msi VERSION WIXL SOURCE_DATE_EPOCH ruxamo.wxs NAME=VALUE...

NAME=VALUE are the package's variables; Exe, License and Icon name files. The
files are staged with the epoch as their date (the cabinet keeps dates); the
product code follows from the version and the package code from the inputs, so
a rebuild gives the same package and another version a new product.
wixl stamps the summary with the clock and a random package code: both are
rewritten in place afterwards, and read back with msiinfo.

wixl also leaves out what Windows Installer's rules want and it cannot say:
msibuild then stamps the database's code page 1252 (wixl writes the French
texts in it but leaves the code page neutral), gives ruxamo.exe its file
version, sets ARPINSTALLLOCATION right after CostFinalize, and adds the
Windows 10 launch condition. The summary's template language becomes 1036.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

# Never changes: it is how a later version finds this one and replaces it.
UPGRADE_CODE = uuid.UUID("5B0D8E2A-7C41-4F3A-9E65-2D1B7A4C9F30")
FILES = ("Exe", "License", "Icon")
# The summary's property set, and the properties that wixl fills from the clock.
SUMMARY_FMTID = uuid.UUID("F29F85E0-4FF9-1068-AB91-08002B27B3D9").bytes_le
PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 7, 9, 12, 13
# French, as the product's Language.
TEMPLATE = b"x64;1036\0"
# Windows 10's first build; Windows Installer's own VersionNT and WindowsBuild
# say 603 and 9600 on Windows 10 too, the registry's build number does not.
WINDOWS_10 = ("Installed OR WINDOWS_BUILD >= 10240",
              "RUXAMO demande Windows 10 ou une version plus récente de Windows.")
VT_LPSTR, VT_FILETIME = 30, 64


def braced(u):
    return "{" + str(u).upper() + "}"


def fix_summary(data, package_code, filetime):
    """The summary stream is small and written in one run by wixl: find its
    property set by its format id and overwrite the values of the same size."""
    at = data.find(SUMMARY_FMTID)
    if at < 28 or data.find(SUMMARY_FMTID, at + 1) != -1:
        sys.exit("make_msi.py: no single summary property set in the package")
    stream = at - 28
    section = stream + struct.unpack_from("<I", data, at + 16)[0]
    _, count = struct.unpack_from("<II", data, section)
    seen = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        value = section + offset
        kind = struct.unpack_from("<I", data, value)[0]
        if pid == PID_REVNUMBER and kind == VT_LPSTR:
            length = struct.unpack_from("<I", data, value + 4)[0]
            text = package_code.encode("ascii") + b"\0"
            if length != len(text):
                sys.exit("make_msi.py: the package code is not where it was expected")
            data[value + 8:value + 8 + length] = text
            seen.add(pid)
        elif pid == PID_TEMPLATE and kind == VT_LPSTR:
            length = struct.unpack_from("<I", data, value + 4)[0]
            if length != len(TEMPLATE):
                sys.exit("make_msi.py: the template is not where it was expected")
            data[value + 8:value + 8 + length] = TEMPLATE
            seen.add(pid)
        elif pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
            struct.pack_into("<Q", data, value + 4, filetime)
            seen.add(pid)
    if seen != {PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM}:
        sys.exit("make_msi.py: the summary lacks the template, the package code or its dates")


def export(msi, table):
    """A table's rows as lists of fields, after its three header lines."""
    text = subprocess.run(["msiinfo", "export", msi, table], check=True, capture_output=True,
                          text=True).stdout
    return [line.split("\t") for line in text.replace("\r\n", "\n").split("\n")[3:] if line]


def import_table(msi, stage, table, edit):
    """Exports `table`, changes its rows with `edit` and imports it back (ASCII only)."""
    text = subprocess.run(["msiinfo", "export", msi, table], check=True, capture_output=True,
                          text=True).stdout
    lines = text.replace("\r\n", "\n").split("\n")
    rows = ["\t".join(edit(line.split("\t"))) for line in lines[3:] if line]
    idt = os.path.join(stage, table + ".idt")
    with open(idt, "wb") as f:
        f.write("\r\n".join(lines[:3] + rows).encode("ascii") + b"\r\n")
    subprocess.run(["msibuild", msi, "-i", idt], check=True)


def complete(msi, stage, version):
    """What wixl cannot write, as Windows Installer's rules want it."""
    codepage = os.path.join(stage, "_ForceCodepage.idt")
    with open(codepage, "wb") as f:
        f.write(b"\r\n\r\n1252\t_ForceCodepage\r\n")
    subprocess.run(["msibuild", msi, "-i", codepage], check=True)
    import_table(msi, stage, "File", lambda f: f[:4] + [version + ".0.0"] + f[5:]
                 if f[0] == "ruxamo.exe" else f)
    # A property set at once (51), not in the deferred script where wixl puts it.
    import_table(msi, stage, "CustomAction", lambda f: [f[0], "51"] + f[2:]
                 if f[0] == "SetInstallLocation" else f)
    import_table(msi, stage, "InstallExecuteSequence", lambda f: f[:2] + ["1001"]
                 if f[0] == "SetInstallLocation" else f)
    # libmsi's INSERT reports a failure that is none: the row is read back.
    subprocess.run(["msibuild", msi, "-q", "INSERT INTO `LaunchCondition` (`Condition`, "
                    f"`Description`) VALUES ('{WINDOWS_10[0]}', '{WINDOWS_10[1]}')"],
                   capture_output=True)
    if list(WINDOWS_10) not in export(msi, "LaunchCondition"):
        sys.exit("make_msi.py: the Windows 10 launch condition is not in the package")


def main(out, version, wixl, epoch, wxs, *assignments):
    values = dict(a.split("=", 1) for a in assignments)
    epoch = int(epoch)
    digest = hashlib.sha256(version.encode())
    with tempfile.TemporaryDirectory() as stage:
        # wixl takes sources relative to its folder.
        for name in FILES:
            staged = os.path.join(stage, name + os.path.splitext(values[name])[1])
            shutil.copyfile(values[name], staged)
            os.utime(staged, (epoch, epoch))
            digest.update(open(staged, "rb").read())
            values[name] = os.path.basename(staged)
        shutil.copyfile(wxs, os.path.join(stage, "ruxamo.wxs"))
        for name in sorted(values):
            digest.update(f"{name}={values[name]}\n".encode())
        digest.update(open(wxs, "rb").read())
        values["UpgradeCode"] = braced(UPGRADE_CODE)
        values["ProductCode"] = braced(uuid.uuid5(UPGRADE_CODE, "RUXAMO " + version))
        package_code = braced(uuid.UUID(bytes=digest.digest()[:16], version=4))
        command = [wixl, "-a", "x64", "-o", "ruxamo.msi", "-D", "Version=" + version]
        for name in sorted(values):
            command += ["-D", f"{name}={values[name]}"]
        subprocess.run(command + ["ruxamo.wxs"], cwd=stage, check=True)
        complete(os.path.join(stage, "ruxamo.msi"), stage, version)
        data = bytearray(open(os.path.join(stage, "ruxamo.msi"), "rb").read())
    # FILETIME: 100 ns steps since 1601.
    fix_summary(data, package_code, (epoch + 11644473600) * 10**7)
    with open(out, "wb") as f:
        f.write(data)
    summary = subprocess.run(["msiinfo", "suminfo", out], check=True, capture_output=True,
                             text=True).stdout
    if package_code not in summary:
        sys.exit("make_msi.py: msiinfo does not read back the package code")


if __name__ == "__main__":
    main(*sys.argv[1:])
