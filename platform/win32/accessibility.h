// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What screen readers get beyond the standard controls' own: names and
// descriptions that differ from a control's text, and spoken announcements.
#pragma once

#include <windows.h>

#include <string_view>

namespace ruxamo {

// From now on MSAA and UI Automation clients read `name` and, unless it is
// empty, `description` for `control` instead of what the system derives from
// its text: by direct annotation, set now, or where the system has none, by an
// object of our own over the system's, handed out on WM_GETOBJECT.
void set_accessible_name(HWND control, std::string_view name, std::string_view description);

// Tells the screen reader `text` with UI Automation's notification event, raised
// on `window`'s own server-side provider. Where the system has no such event
// (before Windows 10 1709, or under Wine 8) nothing is said and nothing fails.
void announce(HWND window, std::string_view text);

// Hands every WM_GETOBJECT to UI Automation with `window`'s provider; false
// where it answers 0 (the message then goes to DefWindowProc), or where the
// system has no UI Automation.
bool answer_automation(HWND window, WPARAM wparam, LPARAM lparam, LRESULT& result);
// At WM_DESTROY: the provider is disconnected (it answers
// UIA_E_ELEMENTNOTAVAILABLE from then on) and UI Automation lets go of it.
void release_automation(HWND window);
// At WM_NCDESTROY: the window's handle may be another window's next.
void forget_automation(HWND window);

} // namespace ruxamo
