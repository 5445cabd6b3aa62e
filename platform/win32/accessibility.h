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
// derives from its text: by dynamic annotation, or where the system has none,
// by an object of our own over the system's.
void set_accessible_name(HWND control, std::string_view name, std::string_view description);

// Tells the screen reader `text` with UI Automation's notification event, raised
// on `window`'s own server-side provider. Where the system has no such event
// (before Windows 10 1709, or under Wine 8) nothing is said and nothing fails.
void announce(HWND window, std::string_view text);

// Answers WM_GETOBJECT for UI Automation's root object id with `window`'s
// provider; false for other ids, or where the system has no UI Automation.
bool answer_automation(HWND window, WPARAM wparam, LPARAM lparam, LRESULT& result);
// At WM_DESTROY: UI Automation lets go of `window`'s provider.
void release_automation(HWND window);

} // namespace ruxamo
