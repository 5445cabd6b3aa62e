// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The Win32 API speaks UTF-16, the rest of the program UTF-8: the conversions,
// used only where a text crosses into or out of the API.
#pragma once

#include <string>
#include <string_view>

namespace ruxamo {

// widen("Rà0") -> L"Rà0"; bytes that are not UTF-8 become U+FFFD.
std::wstring widen(std::string_view utf8);

// narrow(L"Rà0") -> "Rà0"; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

} // namespace ruxamo
