#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""The MSI read by Windows Installer's rules, as far as they apply to it:

msi_rules.py PACKAGE.msi VERSION

No ICE validator runs on Debian (wixl validates nothing): the tables are read
with msiinfo and each rule is a row below, checked against them. A failing row
prints "FAIL: RULE: why"; the last line counts the rows."""
import re
import subprocess
import sys

# The folders of a user's profile (ICE38, ICE64, ICE91), by their standard ids.
PROFILE = {"AppDataFolder", "LocalAppDataFolder", "DesktopFolder", "ProgramMenuFolder",
           "StartMenuFolder", "StartupFolder", "FavoritesFolder", "PersonalFolder",
           "SendToFolder", "TemplateFolder", "NetHoodFolder", "PrintHoodFolder", "RecentFolder",
           "MyPicturesFolder"}
STANDARD = PROFILE | {"TARGETDIR", "ProgramFiles64Folder", "ProgramFilesFolder",
                      "CommonFiles64Folder", "CommonFilesFolder", "SystemFolder",
                      "System64Folder", "WindowsFolder", "CommonAppDataFolder", "FontsFolder",
                      "TempFolder", "AdminToolsFolder"}
HKCU = "1"
REGISTRY_KEY_PATH = 0x4
GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_.]*$")
VERSION = re.compile(r"^\d+\.\d+\.\d+\.\d+$")


def table(msi, name):
    """The rows of a table as dictionaries by column name; [] where it is absent."""
    run = subprocess.run(["msiinfo", "export", msi, name], capture_output=True)
    if run.returncode != 0:
        return []
    lines = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def main(msi, version):
    t = {name: table(msi, name) for name in (
        "Component", "Directory", "File", "Registry", "Shortcut", "CreateFolder", "RemoveFile",
        "Feature", "Property", "CustomAction", "InstallExecuteSequence", "LaunchCondition")}
    codepage = subprocess.run(["msiinfo", "export", msi, "_ForceCodepage"], capture_output=True,
                              check=True).stdout.decode("ascii", "replace").split()
    summary = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, check=True,
                             text=True).stdout
    properties = {row["Property"]: row["Value"] for row in t["Property"]}
    parent = {row["Directory"]: row["Directory_Parent"] for row in t["Directory"]}
    features = {row["Feature"] for row in t["Feature"]}
    registry = {row["Registry"]: row for row in t["Registry"]}

    def in_profile(directory):
        while directory:
            if directory in PROFILE:
                return True
            directory = parent.get(directory, "")
        return False

    def hkcu_key_path(component):
        return (int(component["Attributes"]) & REGISTRY_KEY_PATH and
                registry.get(component["KeyPath"], {}).get("Root") == HKCU)

    components = {row["Component"]: row for row in t["Component"]}
    failures = []

    def rule(name, bad):
        """`bad`: what breaks the rule, one text each."""
        failures.extend(f"{name}: {why}" for why in bad)
        return name

    created = {row["Directory_"] for row in t["CreateFolder"]}
    removed = {row["DirProperty"] for row in t["RemoveFile"]}
    profile_components = [c for c in components.values() if in_profile(c["Directory_"])]
    shortcut_components = {s["Component_"] for s in t["Shortcut"] if s["Target"] not in features}
    per_user = properties.get("ALLUSERS") != "1"
    sequence = {row["Action"]: int(row["Sequence"]) for row in t["InstallExecuteSequence"]}
    rows = [
        # Data formats, for the columns this package fills.
        rule("ICE03", [f"{c['Component']}: ComponentId {c['ComponentId']} is not an upper-case GUID"
                       for c in components.values() if not GUID.match(c["ComponentId"])] +
             [f"{name} {properties.get(name)} is not an upper-case GUID"
              for name in ("ProductCode", "UpgradeCode") if not GUID.match(properties.get(name, ""))] +
             [f"{key} is not an identifier" for name, column in (
                 ("Component", "Component"), ("File", "File"), ("Directory", "Directory"),
                 ("Registry", "Registry"), ("Shortcut", "Shortcut"))
              for key in (row[column] for row in t[name]) if not IDENTIFIER.match(key)] +
             [f"{f['File']}: Version '{f['Version']}' is not N.N.N.N"
              for f in t["File"] if f["Version"] and not VERSION.match(f["Version"])]),
        # A component with no key path is known by its folder, in CreateFolder.
        rule("ICE18", [f"{c['Component']} has no key path and {c['Directory_']} is not in CreateFolder"
                       for c in components.values()
                       if not c["KeyPath"] and c["Directory_"] not in created]),
        # What goes in a profile is known by a value under HKCU.
        rule("ICE38", [f"{c['Component']} installs into the profile ({c['Directory_']}) with key "
                       f"path '{c['KeyPath']}', not a value under HKCU"
                       for c in profile_components if not hkcu_key_path(c)]),
        rule("ICE43", [f"{name} has a shortcut that is not advertised and key path "
                       f"'{components[name]['KeyPath']}', not a value under HKCU"
                       for name in shortcut_components if not hkcu_key_path(components[name])]),
        # Per-user and per-machine data apart: a per-machine key path with HKCU values.
        rule("ICE57", [f"{c['Component']} keeps HKCU values under a per-machine key path"
                       for c in components.values()
                       if not hkcu_key_path(c) and any(r["Component_"] == c["Component"] and
                                                       r["Root"] == HKCU
                                                       for r in registry.values())]),
        # A folder of our own in a profile is removed on uninstall.
        rule("ICE64", [f"{d} is a folder of the profile that nothing removes"
                       for d in parent if d not in STANDARD and in_profile(d) and d not in removed]),
        # Files for one profile in a package that may install for all users.
        rule("ICE91", [f"{c['Component']} puts files in the profile of one user although the "
                       f"package may install per machine (ALLUSERS {properties.get('ALLUSERS')})"
                       for c in profile_components if per_user]),
        rule("code page", [] if codepage[:1] == ["1252"] else
             [f"the database's code page is {codepage[:1]}, not 1252 (its texts are in 1252)"]),
        rule("template", [] if "Template: x64;1036\n" in summary else
             ["the summary's template is not x64;1036, the product's language"]),
        rule("file version", [f"ruxamo.exe has version '{f['Version']}', not {version}.0.0"
                              for f in t["File"] if f["File"] == "ruxamo.exe" and
                              f["Version"] != f"{version}.0.0"]),
        rule("ARPINSTALLLOCATION", [] if any(
            a["Source"] == "ARPINSTALLLOCATION" and a["Type"] == "51" and
            a["Target"] == "[INSTALLDIR]" and
            sequence.get("CostFinalize", 0) < sequence.get(a["Action"], 0) < sequence.get("InstallValidate", 0)
            for a in t["CustomAction"]) else
            ["no property action sets it to [INSTALLDIR] between CostFinalize and InstallValidate"]),
        rule("Windows 10", [] if any(c["Condition"] == "Installed OR WINDOWS_BUILD >= 10240"
                                     for c in t["LaunchCondition"]) else
             ["no launch condition on Windows' build number"]),
    ]
    for failure in failures:
        print(f"FAIL: {failure}")
    failed = {f.split(":")[0] for f in failures}
    print(f"{len(rows) - len(failed)} passed, {len(failed)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
