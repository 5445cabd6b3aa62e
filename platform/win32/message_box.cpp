// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/message_box.h"

#include "platform/texts.h"
#include "platform/win32/application.h"
#include "platform/win32/form.h"
#include "platform/win32/utf16.h"

#include <windows.h>

namespace ruxamo {

namespace {

void show_box(std::string_view title, std::string_view text, UINT icon) {
    TApplication* app = application();
    HWND owner = app && app->main_form() ? app->main_form()->handle() : nullptr;
    // The system gives the focus to the owner when the box closes, not to the
    // control that had it.
    HWND focus = GetFocus();
    MessageBoxW(owner, widen(text).c_str(), widen(title).c_str(), MB_OK | icon);
    if (focus && IsWindow(focus)) SetFocus(focus);
}

} // namespace

void show_info(std::string_view text) { show_box(platform::info_title, text, MB_ICONINFORMATION); }

void show_error(std::string_view title, std::string_view text) {
    show_box(title, text, MB_ICONERROR);
}

} // namespace ruxamo
