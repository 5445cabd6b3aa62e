// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The shell's "open this": shell_execute is the system's own ShellExecuteA,
// with no stand-in, taken from the system folder's shell32.dll at its first
// use; a name of its own, so that no call binds to the SDK's by mistake. Its
// result is a value above 32 when the target was handed on. The manifest makes
// UTF-8 the process's code page, so the "A" call reads UTF-8.
#pragma once

#include <windows.h>

namespace ruxamo {

HINSTANCE shell_execute(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int show);

} // namespace ruxamo
