// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/win32/form.h"

#include "platform/frame.h"
#include "platform/texts.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/application.h"
#include "platform/win32/handler.h"
#include "platform/win32/utf16.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

namespace ruxamo {

namespace {

constexpr wchar_t window_class[] = L"RuxamoForm";
// The design's "MS Sans Serif" is a bitmap face on Windows, drawn blocky and
// without ClearType above 100 %; its TrueType counterpart, made metrically
// compatible with it (the face of the dialog font "MS Shell Dlg"), is sharp at
// every scale and looks the same at 100 %.
constexpr std::wstring_view face = L"Microsoft Sans Serif";
// Both window creation and decoration_for use these two constants, so the computed frame belongs
// to the same kind of window that is made.
constexpr DWORD form_style = WS_OVERLAPPEDWINDOW;
constexpr DWORD form_ex_style = 0;

// The atom is a local static: the first call registers the class with that call's application and
// procedure, and later calls return the stored result whatever they pass.
ATOM register_class(const TApplication& app, WNDPROC procedure) {
    static const ATOM atom = [&] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = procedure;
        wc.hInstance = app.instance();
        wc.hIcon = app.icon();
        wc.hIconSm = app.small_icon();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A class background may be a system colour index plus one instead of a real brush; the
        // one is added because index 0 would read as no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = window_class;
        return RegisterClassExW(&wc);
    }();
    return atom;
}

// What the system draws around the client at `dpi`: borders, caption and one
// line of menu bar.
platform::decoration decoration_for(UINT dpi) {
    // An empty client rectangle is grown outwards to the window's edges, so left and top come out
    // negative and are negated below. A result of {-8, -51, 8, 8} means 8 pixels at the left, 51
    // above, 8 at the right and 8 below.
    RECT r{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&r, form_style, TRUE, form_ex_style, dpi);
    return {double(-r.left), double(-r.top), double(r.right), double(r.bottom), 0};
}

} // namespace

bool is_menu_mnemonic(HWND window, const MSG& message) {
    if (message.message != WM_SYSCHAR) return false;
    HMENU menu = GetMenu(window);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    // The typed character as the marker reads it: "&" before it gives its key.
    const wchar_t typed_text[] = {L'&', static_cast<wchar_t>(message.wParam), 0};
    // The typed character and the menu texts go through the same read_mnemonic, so the keys
    // compared below are in the same form.
    const std::string typed = platform::read_mnemonic(narrow(typed_text)).key;
    for (int i = 0; i < count; ++i) {
        wchar_t text[64];
        // Items that yield no text are passed over; a text longer than 63 characters is cut, and a
        // marker beyond that would not be found.
        if (GetMenuStringW(menu, i, text, 64, MF_BYPOSITION) <= 0) continue;
        if (const std::string key = platform::read_mnemonic(narrow(text)).key;
            !key.empty() && key == typed)
            return true;
    }
    return false;
}

// Messages for windows outside the form, such as another top-level window, bypass the dialog
// keyboard altogether.
key_route route_key(HWND window, const MSG& message) {
    if (message.hwnd != window && !IsChild(window, message.hwnd)) return key_route::dispatch;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // VK_RETURN (13) and VK_ESCAPE (27) equal the characters those keys produce, so one test
        // covers key and character messages. Ctrl+Enter produces character 10, which is tested for
        // WM_CHAR alone because in a key message the number would be a key code.
        if (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE ||
            (message.message == WM_CHAR && message.wParam == L'\n'))
            return key_route::drop;
        return message.message == WM_CHAR ? key_route::dispatch : key_route::dialog;
    case WM_SYSCHAR:
        // A menu letter has to be dispatched to reach the default procedure, which opens the
        // pull-down; IsDialogMessageW would look for a control with that letter first.
        return is_menu_mnemonic(window, message) ? key_route::dispatch : key_route::dialog;
    default: return key_route::dialog;
    }
}

void deliver(HWND window, MSG& message) {
    const key_route route = window ? route_key(window, message) : key_route::dispatch;
    if (route == key_route::drop) return;
    // When IsDialogMessageW returns nonzero it has already translated and dispatched the message,
    // so going on would deliver it twice. On zero the message takes the ordinary path below.
    if (route == key_route::dialog && IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

TForm::~TForm() {
    // The window goes first because it and its controls still use the font and icons.
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so window_proc runs here
    // once more. If the user has closed the window already, handle_ is null and this is skipped.
    if (handle_) DestroyWindow(handle_);
    if (font_) DeleteObject(font_);
    if (big_icon_) DestroyIcon(big_icon_);
    if (small_icon_) DestroyIcon(small_icon_);
}

int TForm::text_width(HWND control) const {
    // The buffer has room for the terminator; the count GetWindowTextW returns leaves it out, so
    // the resize trims it off.
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, font_);
    RECT r{};
    // DT_CALCRECT widens the rectangle to fit the text and draws nothing. Without DT_NOPREFIX a
    // "&" is taken as a marker and adds no width.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    return r.right - r.left;
}

int TForm::text_height() const { return text_height(font_); }

// Taking the font as a parameter lets size_for measure one for a DPI the window has not reached
// yet. The old font is selected back before the DC is released, so the caller can delete this one.
int TForm::text_height(HFONT font) const {
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    return metrics.tmHeight;
}

void TForm::show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
}

void TForm::create_window(std::string_view caption, platform::rect frame, HMENU menu) {
    TApplication* app = application();
    // Kept unscaled: later fits start again from this stored frame.
    frame_ = frame;
    // The result is not needed: window_proc receives `this` with WM_NCCREATE and sets handle_
    // while this call is still running. The application object must exist by now, since it is used
    // without a test.
    CreateWindowExW(form_ex_style, MAKEINTATOM(register_class(*app, window_proc)),
                    widen(caption).c_str(), form_style, frame.left, frame.top, frame.width,
                    frame.height, nullptr, menu, app->instance(), this);
}

void TForm::loaded() {
    for (HWND child = GetWindow(handle_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates, while MoveWindow places a child relative to its
        // parent's client area.
        MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&r), 2);
        wchar_t type[16] = L"";
        GetClassNameW(child, type, 16);
        // Class names ignore case. Whatever is not a Static, buttons included, is placed by the
        // edit rule.
        const bool label = CompareStringOrdinal(type, -1, L"Static", -1, TRUE) == CSTR_EQUAL;
        controls_.push_back({child,
                             {r.left, r.top, r.right - r.left, r.bottom - r.top},
                             label ? platform::control_kind::label : platform::control_kind::edit});
    }
    const UINT dpi = GetDpiForWindow(handle_);
    // This comes before fit_to_drawn_frame, which measures the text height in the font made here.
    // `created` runs last and so finds the final sizes.
    scale_controls(dpi);
    set_icons(dpi);
    fit_to_drawn_frame();
    if (created) run_handler(created);
}

void TForm::on_command(int id, std::function<void()> handler) {
    // Buttons and menu items share this one table, so their ids must differ; binding an id again
    // replaces its handler.
    commands_[id] = std::move(handler);
}

HFONT TForm::make_font(UINT dpi) {
    LOGFONTW wanted{};
    // A negative height asks for the size of the characters without internal leading, as point
    // sizes are meant. For example, 8 points at 96 dpi are 10.67 pixels, which MulDiv rounds to
    // 11, giving -11.
    wanted.lfHeight = -MulDiv(platform::font_points, static_cast<int>(dpi), 72);
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    // string_view::copy writes no terminator; the zeroed structure supplies it, and one place is
    // left for it.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    // The caller owns the font and must delete it.
    return CreateFontIndirectW(&wanted);
}

void TForm::scale_controls(UINT dpi) {
    // The old font lives until the controls have been given the new one, as they would otherwise
    // hold a deleted handle. It is null on the first call.
    HFONT old_font = font_;
    font_ = make_font(dpi);
    const int height = text_height();
    for (const control_place& c : controls_) {
        const int text = c.kind == platform::control_kind::label ? text_width(c.window) : 0;
        // Places are computed from the stored ones, not from the current ones, so rounding does
        // not add up over repeated DPI changes.
        const platform::rect place = platform::place_control(c.kind, c.place, height, text);
        MoveWindow(c.window, place.left, place.top, place.width, place.height, FALSE);
        SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    if (old_font) DeleteObject(old_font);
    InvalidateRect(handle_, nullptr, TRUE);
}

platform::decoration TForm::drawn_decoration() const {
    RECT window, client;
    GetWindowRect(handle_, &window);
    GetClientRect(handle_, &client);
    // With the client area in screen coordinates, the frame is the gap between matching edges. A
    // window from (100, 100) to (500, 400) around a client from (108, 151) to (492, 392) gives 8,
    // 51, 8 and 8.
    MapWindowPoints(handle_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {double(client.left - window.left), double(client.top - window.top),
            double(window.right - client.right), double(window.bottom - client.bottom), 0};
}

void TForm::fit_to_drawn_frame() {
    // The frame the system really draws, which may not be the one its metrics
    // for the window's DPI give (Wine 10 at 120 dpi draws a 120-dpi frame
    // around a window it says is at 96); once more should the menu bar wrap.
    const platform::decoration design = decoration_for(platform::design_dpi);
    // The first pass sets the size in any case. The second measures the frame again, as the new
    // width may have changed the menu bar's height, and stops if place and client size already
    // match.
    for (int pass = 0; pass < 2; ++pass) {
        const platform::fitted_frame fitted =
            platform::fit_frame(text_height(), design, drawn_decoration(), frame_);
        RECT client;
        GetClientRect(handle_, &client);
        RECT window;
        GetWindowRect(handle_, &window);
        if (pass > 0 && client.right == fitted.client.width &&
            client.bottom == fitted.client.height && window.left == fitted.outer.left &&
            window.top == fitted.outer.top)
            break;
        SetWindowPos(handle_, nullptr, fitted.outer.left, fitted.outer.top, fitted.outer.width,
                     fitted.outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The window is not at `dpi` yet, so its frame cannot be measured as in fit_to_drawn_frame; the
// system's metrics for that DPI stand in, with a font made just for measuring.
SIZE TForm::size_for(UINT dpi) const {
    HFONT font = make_font(dpi);
    const int height = text_height(font);
    DeleteObject(font);
    const platform::fitted_frame fitted = platform::fit_frame(
        height, decoration_for(platform::design_dpi), decoration_for(dpi), frame_);
    return {fitted.outer.width, fitted.outer.height};
}

void TForm::set_icons(UINT dpi) {
    HINSTANCE instance = application()->instance();
    HICON large_icon =
        load_main_icon(instance, icon_kind::big, GetSystemMetricsForDpi(SM_CXICON, dpi));
    HICON little_icon =
        load_main_icon(instance, icon_kind::little, GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little_icon));
    // WM_SETICON does not pass ownership to the window, so the form destroys its icons itself, and
    // not before the window has been given their successors.
    if (big_icon_) DestroyIcon(big_icon_);
    if (small_icon_) DestroyIcon(small_icon_);
    big_icon_ = large_icon;
    small_icon_ = little_icon;
}

void TForm::dpi_changed(UINT dpi, const RECT& suggested) {
    scale_controls(dpi);
    set_icons(dpi);
    // The rectangle asked for in WM_GETDPISCALEDSIZE, placed by the system so
    // that the window stays under the pointer; a maximised or minimised
    // window keeps the size the system gives it.
    if (IsZoomed(handle_) || IsIconic(handle_)) return;
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::next_control(WPARAM wparam, LPARAM lparam) {
    // As a dialog does: wParam is the control itself when lParam says so, else
    // the direction from the focus.
    HWND target = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                 : GetNextDlgTabItem(handle_, GetFocus(), wparam != 0);
    if (!target) return;
    SetFocus(target);
    // Fields that support selection get their whole text selected, as when tabbing through a
    // dialog.
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(target, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK TForm::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // lpCreateParams is the form that create_window passed; storing it in the window's user data
    // lets later messages find it.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, WM_GETMINMAXINFO for one, arrive before WM_NCCREATE, when no form is stored
    // yet.
    if (!form) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        forget_automation(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The form may outlive its window; a null handle keeps the destructor from destroying it
        // again.
        form->handle_ = nullptr;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return form->handle_message(message, wparam, lparam);
}

LRESULT TForm::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: {
        // A menu item (code 0, no control) or a button's click. The IDOK and
        // IDCANCEL that Enter and Esc send have no handler.
        const bool menu = lparam == 0 && HIWORD(wparam) == 0;
        const bool click = lparam != 0 && HIWORD(wparam) == BN_CLICKED;
        if (menu || click) {
            if (auto handler = commands_.find(LOWORD(wparam)); handler != commands_.end())
                run_handler(handler->second);
        }
        return 0;
    }
    case WM_CLOSE: {
        // Closing is the default, so it also happens when no handler is set or when one throws a
        // std::exception before changing the action.
        close_action action = close_action::close;
        if (closing) run_handler([&] { closing(action); });
        if (action == close_action::close) DestroyWindow(handle_);
        return 0;
    }
    // The form agrees to the end of the session without calling `closing`.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // The session ends: no farewell box, the form's own status. The system
        // may end the process as soon as this returns.
        if (wparam) {
            // A zero wParam means the session is not ending after all, and the form carries on.
            if (TApplication* app = application(); app && app->main_form() == this)
                app->end_now(session_end_status);
        }
        return 0;
    case WM_GETOBJECT: {
        LRESULT result = 0;
        if (answer_automation(handle_, wparam, lparam, result)) return result;
        break;
    }
    case WM_DESTROY:
        release_automation(handle_);
        // Nothing runs on without its main window.
        if (TApplication* app = application(); app && app->main_form() == this) app->terminate(0);
        return 0;
    case WM_NEXTDLGCTL: next_control(wparam, lparam); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // The focus is remembered only if it is on a control inside this form.
            if (focus && IsChild(handle_, focus)) focus_ = focus;
        } else if (!HIWORD(wparam)) {
            // A nonzero high word means the window is minimised, and the focus is then left alone.
            // The remembered control may have been destroyed since; the first tab stop then takes
            // the focus.
            HWND focus =
                focus_ && IsWindow(focus_) ? focus_ : GetNextDlgTabItem(handle_, nullptr, FALSE);
            if (focus) SetFocus(focus);
        }
        return 0;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lparam) = size_for(static_cast<UINT>(wparam));
        // TRUE tells the system to use the size just written instead of scaling the window
        // linearly, which would be wrong for a frame and menu bar that do not grow in step with
        // the text.
        return TRUE;
    case WM_DPICHANGED:
        dpi_changed(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    }
    return DefWindowProcW(handle_, message, wparam, lparam);
}

} // namespace ruxamo
