// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Runs a handler of ours that Qt calls (a slot, an event override's own part)
// so that a fault escaping it reaches the application's error report without
// unwinding through Qt's own frames, which are not written to be unwound: on
// armhf Debian's Qt libraries have no unwind tables at all, and a fault that
// reaches them ends the program. Every function of ours that Qt calls is
// noexcept and catches inside itself, so a forgotten catch ends the program
// at once on every CPU, not only where Qt cannot be unwound.
#pragma once

#include "platform/qt/application.h"

#include <exception>
#include <utility>

namespace ruxamo {

// True when the handler ran to its end; false when a fault left it, after the
// error box was shown.
template <class Handler>
bool run_handler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& fault) {
        if (TApplication* app = application()) app->show_exception(fault);
        return false;
    }
}

} // namespace ruxamo
