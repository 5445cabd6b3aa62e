// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The shell's "open this" for the desktop: web addresses and mail links go to
// the desktop's handler (xdg-open), "calc.exe" to the first calculator installed.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace ruxamo {

// The show state asked of a started program; the desktop decides how it shows.
inline constexpr int SW_SHOWNORMAL = 1;

// Results at or below this value mean that nothing was opened.
inline constexpr std::intptr_t shell_error_limit = 32;
inline constexpr std::intptr_t SE_ERR_FNF = 2;      // no handler or calculator found
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31; // not a target this shell opens

// Opens `file` with the default verb (`operation` null or "open"); `owner`,
// `parameters` and `show` are accepted and not needed:
//   shell_execute(nullptr, nullptr, "https://x.example/", nullptr, nullptr, SW_SHOWNORMAL)
//       -> QDesktopServices::openUrl                      (also http:, mailto:)
//   shell_execute(nullptr, nullptr, "calc.exe", ...)      -> the first program of
//       RUXAMO_CALCULATORS found on PATH, started detached, without a shell
//   any other file, verb or parameters                    -> SE_ERR_NOASSOC
// Never shows anything; a result above shell_error_limit means it was handed on.
std::intptr_t shell_execute(QWidget* owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int show);

// What shell_execute hands to the desktop.
struct shell_request {
    enum class type { url, program };
    type what;
    QString target;    // the URL as given, or the program's full path
    QString directory; // for a program: its working directory, empty for ours
};

// Where requests go. Unset, to the desktop; tests set their own to watch the
// requests without starting anything. Returns whether the request was handed on.
using shell_launcher = std::function<bool(const shell_request&)>;
void set_shell_launcher(shell_launcher launcher);

} // namespace ruxamo
