// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/shell.h"

#include "platform/win32/system_library.h"

#include <shellapi.h>

namespace ruxamo {

HINSTANCE shell_execute(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int show) {
    static const auto entry =
        system_function<decltype(&::ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
    // What ShellExecuteA itself answers when it finds no such file.
    if (!entry) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    return entry(owner, operation, file, parameters, directory, show);
}

} // namespace ruxamo
