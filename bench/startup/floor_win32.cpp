// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The floor for the start-up benchmark on Windows: the least a Win32 program
// must do to show RUXAMO's window. Same menu, same fourteen controls with their
// texts and places, same font; no icon, scaling, accessibility or handlers.
#include "ui/layout.h"

#include <windows.h>

#include <string>

namespace {

// The first call only measures. With a length of -1 both calls count the terminating null, so "HT"
// needs 3 units and pop_back leaves 2.
std::wstring wide(const char* utf8) {
    std::wstring out(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), static_cast<int>(out.size()));
    out.pop_back();
    return out;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Posting the quit message is what ends the loop in main; DefWindowProcW then destroys the
    // window as its default for WM_CLOSE.
    if (message == WM_CLOSE) PostQuitMessage(0);
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int main() {
    using namespace ruxamo::ui;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush given as a system colour is its index plus one, so that index 0 is not taken
    // for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"RuxamoFloor";
    RegisterClassW(&wc);

    HMENU bar = CreateMenu();
    for (const pull_down& p : menu) {
        HMENU items = CreatePopupMenu();
        for (const menu_item& m : p.items)
            AppendMenuW(items, MF_STRING, static_cast<UINT_PTR>(m.id), wide(m.text).c_str());
        // With MF_POPUP the id argument carries the submenu's handle, and the bar then destroys
        // that submenu along with itself.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(items), wide(p.text).c_str());
    }
    HWND window =
        CreateWindowExW(0, wc.lpszClassName, wide(caption).c_str(), WS_OVERLAPPEDWINDOW, frame.left,
                        frame.top, frame.width, frame.height, nullptr, bar, instance, nullptr);
    HDC dc = GetDC(window);
    // A negative height asks for character height without internal leading. Points become pixels
    // at the screen's density: 9 points at 96 dpi give 9 * 96 / 72 = 12, passed as -12.
    HFONT font = CreateFontW(
        -MulDiv(ruxamo::platform::font_points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
        FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, wide(ruxamo::platform::font_name).c_str());
    ReleaseDC(window, dc);
    for (const control& c : controls) {
        const wchar_t* type = c.kind == control_kind::label  ? L"STATIC"
                              : c.kind == control_kind::edit ? L"EDIT"
                                                             : L"BUTTON";
        const DWORD style = WS_CHILD | WS_VISIBLE | (c.tab == no_tab ? 0 : WS_TABSTOP) |
                            (c.kind == control_kind::edit ? ES_AUTOHSCROLL : 0);
        // For a child window the menu argument holds the control's id.
        HWND child = CreateWindowExW(
            c.kind == control_kind::edit ? WS_EX_CLIENTEDGE : 0, type, wide(c.text).c_str(), style,
            c.place.left, c.place.top, c.place.width, c.place.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        // FALSE skips the redraw, as the parent is not shown yet.
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    // Zero is WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
