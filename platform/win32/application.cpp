// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/application.h"

#include "platform/design.h"
#include "platform/texts.h"
#include "platform/win32/form.h"
#include "platform/win32/message_box.h"
#include "platform/win32/system_library.h"
#include "platform/win32/utf16.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstring>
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

const std::wstring& main_icon_name() {
    static const std::wstring name = widen(platform::main_icon);
    return name;
}

// The 16-colour image of the icon group at `size`, if the group has one.
HICON load_sixteen_colours(HINSTANCE instance, int size) {
    HRSRC group = FindResourceW(instance, main_icon_name().c_str(), RT_GROUP_ICON);
    const auto* dir =
        group ? static_cast<const BYTE*>(LockResource(LoadResource(instance, group))) : nullptr;
    if (!dir) return nullptr;
    // The group's entries follow a 6-byte header, 14 bytes each: width, height,
    // colour count, reserved, planes, bits per pixel, bytes, the image's id.
    constexpr int header = 6, entry = 14;
    WORD count;
    std::memcpy(&count, dir + 4, sizeof count);
    for (int i = 0; i < count; ++i) {
        const BYTE* e = dir + header + i * entry;
        if (e[0] != size || e[1] != size || e[2] != 16) continue;
        WORD id;
        std::memcpy(&id, e + 12, sizeof id);
        HRSRC image = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_ICON);
        auto* bits =
            image ? static_cast<BYTE*>(LockResource(LoadResource(instance, image))) : nullptr;
        if (!bits) return nullptr;
        return CreateIconFromResourceEx(bits, SizeofResource(instance, image), TRUE, 0x00030000,
                                        size, size, LR_DEFAULTCOLOR);
    }
    return nullptr;
}

} // namespace

HICON load_main_icon(HINSTANCE instance, icon_kind kind, int size) {
    // Comctl32 6, already loaded through the manifest, scales the icon down
    // from its larger sizes; never loaded from anywhere else here.
    static const auto scale_down =
        reinterpret_cast<decltype(&::LoadIconWithScaleDown)>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
    const wchar_t* name = main_icon_name().c_str();
    // A window's large icon is the 16-colour picture where the system wants
    // 32 x 32, not the 32-bit image of that size beside it.
    HICON icon =
        kind == icon_kind::big && size == 32 ? load_sixteen_colours(instance, size) : nullptr;
    if (!icon && (!scale_down || FAILED(scale_down(instance, name, size, size, &icon))))
        icon =
            static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    return icon;
}

TApplication::TApplication(int, char**)
    : system_dlls_only_((load_system_dlls_only(), true)), instance_(GetModuleHandleW(nullptr)),
      title_(platform::application_title(program_file())),
      icon_(load_main_icon(instance_, icon_kind::big, GetSystemMetrics(SM_CXICON))),
      small_icon_(load_main_icon(instance_, icon_kind::little, GetSystemMetrics(SM_CXSMICON))) {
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
    show_error(title_, platform::fault_text(fault));
}

TApplication* application() { return current; }

} // namespace ruxamo
