// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Reads and presses the installers' windows from outside, in the same prefix:
//   installer_probe list TITLE          every control of each visible window whose
//                                       title starts with TITLE: "id<TAB>class<TAB>text",
//                                       then "<TAB>disabled" for a disabled one
//   installer_probe click TITLE ID      clicks button ID of the enabled such window
//   installer_probe settext TITLE ID T  sets the text of control ID
// Exit status 0 when done, 1 when no such window or control.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<HWND> windows_titled(const std::wstring& title) {
    struct Search {
        const std::wstring* title;
        std::vector<HWND> found;
    } search{&title, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t text[256] = L"";
            GetWindowTextW(window, text, 256);
            // NSIS adds the page's name after the title.
            if (IsWindowVisible(window) && std::wstring(text).starts_with(*s.title))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// WM_GETTEXT, not GetWindowText: that one does not read the controls of
// another process.
std::wstring text_of(HWND control) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void print_utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// The visible controls of a window, its inner page's included.
std::vector<HWND> controls_of(HWND window) {
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND control, LPARAM data) -> BOOL {
            if (IsWindowVisible(control))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(control);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

HWND control_of_enabled(const std::wstring& title, int id) {
    for (HWND window : windows_titled(title)) {
        if (!IsWindowEnabled(window)) continue; // under a modal box
        for (HWND control : controls_of(window))
            if (GetDlgCtrlID(control) == id) return control;
    }
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring command = argv[1], title = argv[2];
    if (command == L"list") {
        const auto found = windows_titled(title);
        for (HWND window : found) {
            std::printf("window %s\n", IsWindowEnabled(window) ? "enabled" : "disabled");
            for (HWND control : controls_of(window)) {
                wchar_t kind[64] = L"";
                GetClassNameW(control, kind, 64);
                std::wstring line = std::to_wstring(GetDlgCtrlID(control) & 0xFFFF) + L"\t" + kind +
                                    L"\t" + text_of(control);
                if (!IsWindowEnabled(control)) line += L"\tdisabled";
                for (auto& c : line)
                    if (c == L'\r' || c == L'\n') c = L' ';
                print_utf8(line + L"\n");
            }
        }
        return found.empty() ? 1 : 0;
    }
    if (argc < 4) return 2;
    HWND control = control_of_enabled(title, std::stoi(argv[3]));
    if (!control) return 1;
    if (command == L"click") return PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
    if (command == L"settext" && argc > 4)
        return SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4])) ? 0 : 1;
    return 2;
}
