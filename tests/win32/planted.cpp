// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// A DLL planted beside the program under a system DLL's name: loaded, it
// appends its path to the file named by RUXAMO_PLANTED_RECORD. The program
// must never load it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    const char* record = std::getenv("RUXAMO_PLANTED_RECORD");
    char path[MAX_PATH] = "?";
    GetModuleFileNameA(self, path, MAX_PATH);
    if (std::FILE* out = record ? std::fopen(record, "ab") : nullptr) {
        std::fprintf(out, "%s\n", path);
        std::fclose(out);
    }
    return TRUE;
}
