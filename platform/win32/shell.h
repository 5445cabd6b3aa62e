// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The shell's "open this": on Windows the system's own ShellExecuteA, with no
// stand-in, taken from the system folder's shell32.dll at its first use. Its
// result is a value above 32 when the target was handed on. The manifest makes
// UTF-8 the process's code page, so the "A" call reads UTF-8.
#pragma once

#include <windows.h>

namespace ruxamo {

HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int show);

} // namespace ruxamo
