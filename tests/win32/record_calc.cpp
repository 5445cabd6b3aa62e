// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A stand-in "calc.exe" for the end-to-end test, which Wine lacks: it appends
// "started N" (N the number of arguments it got) to the file named by
// RUXAMO_CALC_RECORD, and ends.
#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
    const char* record = std::getenv("RUXAMO_CALC_RECORD");
    if (!record) return 2;
    std::FILE* out = std::fopen(record, "a");
    if (!out) return 1;
    std::fprintf(out, "started %d\n", argc - 1);
    return std::fclose(out) == 0 ? 0 : 1;
}
