// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/utf16.h"

#include <windows.h>

namespace ruxamo {

std::wstring widen(std::string_view utf8) {
    // The API call fails on a length of zero, so empty text has to return before it.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // Given a null buffer, the call only counts the UTF-16 units needed. The explicit length keeps
    // a terminator out of that count.
    std::wstring out(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    std::string out(
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    // Same text and flags as the sizing call above, so the bytes written fill `out` exactly.
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), static_cast<int>(out.size()),
                        nullptr, nullptr);
    return out;
}

} // namespace ruxamo
