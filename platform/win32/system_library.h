// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Functions of the system's DLLs that the program needs only now and then,
// loaded at their first use from the system folder alone: a DLL of the same
// name beside the program (in a Downloads folder, say) is never loaded.
#pragma once

#include <windows.h>

namespace ruxamo {

// Keeps every later load of the process to the system folder; call first thing.
void load_system_dlls_only();

// `name` from the system folder's `dll`, loaded once and kept; null if either
// is missing.
FARPROC system_function(const wchar_t* dll, const char* name);

template <class Function>
Function system_function(const wchar_t* dll, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(system_function(dll, name)));
}

} // namespace ruxamo
