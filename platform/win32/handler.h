// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Runs an event handler so that a fault escaping it reaches the application's
// error report without unwinding through the system's window procedures, which
// are not written to be unwound.
#pragma once

#include "platform/win32/application.h"

#include <exception>
#include <utility>

namespace ruxamo {

template <class Handler>
void run_handler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& fault) {
        if (TApplication* app = application()) app->show_exception(fault);
    }
}

} // namespace ruxamo
