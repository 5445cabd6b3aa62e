// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Reads RUXAMO's window from outside, as a screen reader or a test would, in
// the same Wine prefix. One question per run, the answer on standard output:
//   probe frame             -> "73 48 522 242"  (the window's outer frame)
//   probe controls          -> "101 20 25 45 13" per control (id, client place),
//                              then "client W H" and "origin X Y" (on the screen)
//   probe focus             -> the id of the control with the keyboard focus
//   probe text ID           -> the text of control ID
//   probe names             -> "ID|name|role|description" per control, through MSAA
//   probe box TITLE [ok]    -> the text of the message box titled TITLE, its lines
//                              joined with "|"; with "ok", presses its OK button
//   probe nobox TITLE       -> fails if a box titled TITLE shows within a second
//   probe gone TITLE        -> fails if a box titled TITLE shows now
//   probe interfaces ID     -> the interfaces besides IAccessible that control
//                              ID's MSAA object answers, and IOleWindow's window
//   probe automation        -> WM_GETOBJECT for OBJID_CLIENT, OBJID_WINDOW and
//                              UI Automation's root, then the window's MSAA name
//   probe close             -> WM_CLOSE sent from this thread, once handled
//   probe labels            -> "ID TEXT-WIDTH WIDTH" per label: its text's width
//                              in the window's face at the window's text height
//                              (a label's height), and its own width
// Fails with status 1 when the window or the box is not there.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t caption[] = L"Programme RUXAMO";
constexpr int first_control = 101, last_control = 114;
// The system message box: a dialog whose text is the static control 0xFFFF.
constexpr int box_text_id = 0xFFFF;

void print(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// Asked of the control itself: GetWindowText does not ask another process's.
std::wstring window_text(HWND window) {
    std::wstring text(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
    text.resize(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

HWND find_box(const wchar_t* title, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        if (HWND box = FindWindowW(L"#32770", title); box && IsWindowVisible(box)) return box;
        Sleep(100);
    }
    return nullptr;
}

std::wstring bstr_text(BSTR text) {
    std::wstring out = text ? text : L"";
    SysFreeString(text);
    return out;
}

int names(HWND form) {
    CoInitialize(nullptr);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (int id = first_control; id <= last_control; ++id) {
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(GetDlgItem(form, id), OBJID_CLIENT, IID_IAccessible,
                                              reinterpret_cast<void**>(&object)))) {
            std::printf("%d|no accessible object\n", id);
            continue;
        }
        BSTR name = nullptr, description = nullptr;
        VARIANT role;
        VariantInit(&role);
        object->get_accName(self, &name);
        object->get_accDescription(self, &description);
        object->get_accRole(self, &role);
        std::printf("%d|", id);
        print(bstr_text(name));
        std::printf("|%ld|", role.vt == VT_I4 ? role.lVal : -1L);
        print(bstr_text(description));
        std::printf("\n");
        object->Release();
    }
    CoUninitialize();
    return 0;
}

int interfaces(HWND form, int id) {
    CoInitialize(nullptr);
    HWND control = GetDlgItem(form, id);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return 1;
    IOleWindow* window = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        HWND answered = nullptr;
        window->GetWindow(&answered);
        std::printf("IOleWindow %s\n", answered == control ? "the control" : "another window");
        window->Release();
    }
    const struct {
        const IID* iid;
        const char* name;
    } others[] = {{&IID_IEnumVARIANT, "IEnumVARIANT"}, {&IID_IServiceProvider, "IServiceProvider"}};
    for (const auto& other : others) {
        IUnknown* answer = nullptr;
        if (SUCCEEDED(object->QueryInterface(*other.iid, reinterpret_cast<void**>(&answer)))) {
            // COM's identity: back to the same object's IAccessible.
            IAccessible* back = nullptr;
            answer->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&back));
            IUnknown* first = nullptr;
            IUnknown* second = nullptr;
            object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&first));
            if (back) back->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&second));
            std::printf("%s%s\n", other.name, first && first == second ? "" : " (another object)");
            if (first) first->Release();
            if (second) second->Release();
            if (back) back->Release();
            answer->Release();
        }
    }
    object->Release();
    CoUninitialize();
    return 0;
}

int automation(HWND form) {
    // What MSAA and UI Automation send a window.
    for (LONG id : {static_cast<LONG>(OBJID_CLIENT), static_cast<LONG>(OBJID_WINDOW), -25L})
        SendMessageW(form, WM_GETOBJECT, 0, static_cast<LPARAM>(id));
    CoInitialize(nullptr);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(form, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return 1;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    object->get_accName(self, &name);
    print(L"name " + bstr_text(name) + L"\n");
    object->Release();
    CoUninitialize();
    return 0;
}

// The window's face at `height` pixels of text height, as the program has it.
HFONT font_of_height(HDC dc, int height) {
    for (int em = 1; em <= 100; ++em) {
        LOGFONTW wanted{};
        wanted.lfHeight = -em;
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = DEFAULT_CHARSET;
        std::wcscpy(wanted.lfFaceName, L"Microsoft Sans Serif");
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        if (metrics.tmHeight == height) return font;
        DeleteObject(font);
    }
    return nullptr;
}

int labels(HWND form) {
    HDC dc = GetDC(nullptr);
    for (int id = first_control; id <= 107; id += 2) {
        HWND label = GetDlgItem(form, id);
        RECT r;
        GetWindowRect(label, &r);
        // A label is one text line high: its height is the window's text height.
        HFONT font = font_of_height(dc, r.bottom - r.top);
        if (!font) return 1;
        HGDIOBJ old = SelectObject(dc, font);
        const std::wstring text = window_text(label);
        RECT measured{};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                  DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        DeleteObject(font);
        std::printf("%d %ld %ld\n", id, measured.right - measured.left, r.right - r.left);
    }
    ReleaseDC(nullptr, dc);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring question = argv[1];

    if (question == L"box" || question == L"nobox" || question == L"gone") {
        if (argc < 3) return 2;
        HWND box = find_box(argv[2], question == L"box" ? 100 : question == L"nobox" ? 10 : 1);
        if (question != L"box") return box ? 1 : 0;
        if (!box) return 1;
        std::wstring text = window_text(GetDlgItem(box, box_text_id));
        for (wchar_t& c : text)
            if (c == L'\n') c = L'|';
        std::wstring shown;
        for (wchar_t c : text)
            if (c != L'\r') shown += c;
        print(shown + L"\n");
        if (argc > 3 && std::wcscmp(argv[3], L"ok") == 0)
            PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return 0;
    }

    HWND form = FindWindowW(nullptr, caption);
    if (!form) return 1;
    if (question == L"frame") {
        RECT r;
        GetWindowRect(form, &r);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else if (question == L"controls") {
        for (int id = first_control; id <= last_control; ++id) {
            RECT r;
            GetWindowRect(GetDlgItem(form, id), &r);
            MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
            std::printf("%d %ld %ld %ld %ld\n", id, r.left, r.top, r.right - r.left,
                        r.bottom - r.top);
        }
        RECT client;
        GetClientRect(form, &client);
        POINT origin{0, 0};
        ClientToScreen(form, &origin);
        std::printf("client %ld %ld\norigin %ld %ld\n", client.right, client.bottom, origin.x,
                    origin.y);
    } else if (question == L"focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info)) return 1;
        std::printf("%d\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
    } else if (question == L"text" && argc > 2) {
        print(window_text(GetDlgItem(form, _wtoi(argv[2]))) + L"\n");
    } else if (question == L"names") {
        return names(form);
    } else if (question == L"endsession") {
        // What the system sends at log-off: may the session end, then it ends.
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
        if (!answer) return 1;
        SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
    } else if (question == L"automation") {
        return automation(form);
    } else if (question == L"interfaces" && argc > 2) {
        return interfaces(form, _wtoi(argv[2]));
    } else if (question == L"labels") {
        return labels(form);
    } else if (question == L"close") {
        SendMessageW(form, WM_CLOSE, 0, 0);
    } else {
        return 2;
    }
    return 0;
}
