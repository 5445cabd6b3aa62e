// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What screen readers get beyond the standard controls' own: names and
// descriptions that differ from a control's text, and spoken announcements.
#pragma once

#include <windows.h>

#include <string_view>

namespace ruxamo {

// From now on MSAA clients (and UI Automation through them) read `name` and,
// unless it is empty, `description` for `control` instead of what the system
// derives from its text. The rest comes from the system's own object.
void set_accessible_name(HWND control, std::string_view name, std::string_view description);

// Tells the screen reader `text` with UI Automation's notification event, raised
// on `window`. Where the system has no such event (before Windows 10 1709, or
// under Wine 8) nothing is said and nothing fails.
void announce(HWND window, std::string_view text);

} // namespace ruxamo
