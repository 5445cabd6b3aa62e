// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/application.h"

#include "platform/win32/form.h"
#include "platform/win32/message_box.h"
#include "platform/win32/system_library.h"
#include "platform/win32/utf16.h"
#include "ui/texts.h"

#include <commctrl.h>
#include <objbase.h>

#include <string>

namespace ruxamo {

namespace {

TApplication* current = nullptr;

std::string program_file() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size < path.size()) {
            path.resize(size);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

HICON load_icon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

TApplication::TApplication(int, char**)
    : system_dlls_only_((load_system_dlls_only(), true)), instance_(GetModuleHandleW(nullptr)),
      title_(ui::application_title(program_file())),
      icon_(load_icon(instance_, GetSystemMetrics(SM_CXICON))),
      small_icon_(load_icon(instance_, GetSystemMetrics(SM_CXSMICON))) {
    // The accessibility layer hands objects to screen readers through COM;
    // ShellExecute wants no OLE1 DDE.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    current = this;
}

TApplication::~TApplication() {
    // Windows go before the application that they need.
    main_form_.reset();
    if (icon_) DestroyIcon(icon_);
    if (small_icon_) DestroyIcon(small_icon_);
    CoUninitialize();
    current = nullptr;
}

int TApplication::run() {
    if (main_form_) main_form_->show();
    MSG message;
    while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        deliver(main_form_ ? main_form_->handle() : nullptr, message);
    }
    return status_;
}

void TApplication::terminate(int status) {
    if (terminated_) return;
    terminated_ = true;
    status_ = status;
    // Wakes the loop should it be waiting already.
    PostQuitMessage(status);
}

void TApplication::end_now(int status) { ExitProcess(static_cast<UINT>(status)); }

void TApplication::show_exception(const std::exception& fault) {
    show_error(title_, ui::fault_text(fault));
}

TApplication* application() { return current; }

} // namespace ruxamo
