// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/shell.h"

#include "calculators.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

namespace ruxamo {

namespace {

// Turns a ShellExecute-style call into a desktop request. shell_execute screens its arguments,
// builds a shell_request for a web or mail link or for a calculator, and passes it to the launcher
// held in one static here, or to Qt when that is empty. set_shell_launcher replaces that static,
// so it affects the requests that come after it.
shell_launcher& launcher() {
    static shell_launcher current;
    return current;
}

bool launch_on_desktop(const shell_request& request) {
    if (request.what == shell_request::type::url)
        return QDesktopServices::openUrl(QUrl(request.target));
    return QProcess::startDetached(request.target, {}, request.directory);
}

bool is_empty(const char* text) { return text == nullptr || *text == '\0'; }

} // namespace

// An empty function brings back the desktop route, as shell_execute tests the launcher before
// calling it.
void set_shell_launcher(shell_launcher replacement) { launcher() = std::move(replacement); }

std::intptr_t shell_execute(QWidget* /*owner*/, const char* operation, const char* file,
                            const char* parameters, const char* directory, int /*show*/) {
    // Null and "" count alike; the verb's case matters, so "Open" is refused.
    if (!(is_empty(operation) || std::strcmp(operation, "open") == 0) || is_empty(file) ||
        !is_empty(parameters))
        return SE_ERR_NOASSOC;

    const QString target = QString::fromUtf8(file);
    shell_request request{shell_request::type::url, target, {}};
    if (target.compare(QLatin1String("calc.exe"), Qt::CaseInsensitive) == 0) {
        request.what = shell_request::type::program;
        request.directory = is_empty(directory) ? QString() : QString::fromUtf8(directory);
        // The first program found wins; with none found, the target ends empty and gives
        // SE_ERR_FNF.
        for (const char* program : platform::calculators) {
            request.target = QStandardPaths::findExecutable(QString::fromUtf8(program));
            if (!request.target.isEmpty()) break;
        }
        if (request.target.isEmpty()) return SE_ERR_FNF;
    } else {
        // Only what the program hands over: web pages and mail links.
        const QString scheme = QUrl(target).scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
            scheme != QLatin1String("mailto"))
            return SE_ERR_NOASSOC;
    }

    const bool handed_on = launcher() ? launcher()(request) : launch_on_desktop(request);
    // 33 when handed on; a refusal gives 2, for links too.
    return handed_on ? shell_error_limit + 1 : SE_ERR_FNF;
}

} // namespace ruxamo
