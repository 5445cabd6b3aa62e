// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A stand-in "calc.exe" for the end-to-end test, which Wine 8 lacks: it appends
// "started N PATH" (N the number of arguments it got, PATH its own file) to the
// file named by RUXAMO_CALC_RECORD, and ends.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
    const char* record = std::getenv("RUXAMO_CALC_RECORD");
    if (!record) return 2;
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::FILE* out = std::fopen(record, "a");
    if (!out) return 1;
    std::fprintf(out, "started %d %s\n", argc - 1, self);
    return std::fclose(out) == 0 ? 0 : 1;
}
