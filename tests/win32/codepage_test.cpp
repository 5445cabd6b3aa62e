// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Under the program's own manifest, the "A" calls read UTF-8: the settings'
// accented addresses reach ShellExecuteA as they were written.
#include <windows.h>

#include <cstdio>

int main() {
    // "é" in UTF-8; code page 1252 would read two characters.
    wchar_t wide[8] = {};
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "\xc3\xa9", -1, wide, 8);
    const bool ok = GetACP() == CP_UTF8 && size == 2 && wide[0] == 0x00e9;
    std::printf("%s: code page %u, \"\\xc3\\xa9\" read as %d character(s)\n", ok ? "ok" : "FAIL",
                GetACP(), size - 1);
    return ok ? 0 : 1;
}
