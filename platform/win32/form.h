// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The form base: a top-level window built from a stored layout in 96-dpi pixels
// for a text height of 13. At that height its outer frame is the stored one;
// at another (another DPI, say) the client area and the controls scale by the
// real text height / 13 while the system's frame and menu bar keep their own
// sizes. Keyboard as in a dialog: Tab, mnemonics, no default button.
#pragma once

#include "platform/frame.h"

#include <windows.h>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ruxamo {

// What a form does after its close handler: close the window, or keep it.
enum class close_action { close, keep };

// A menu item: the menu it sits in and its command id.
struct TMenuItem {
    HMENU parent;
    int id;
};

// The stored place and size of a window, in 96-dpi pixels at text height 13.
using design_rect = platform::rect;

class TForm {
public:
    TForm() = default;
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND handle() const { return handle_; }

    // The real text height of the form's font, in pixels.
    int text_height() const;

    void show();

protected:
    // Makes the window, hidden, with its caption (UTF-8) and its menu, which it
    // then owns.
    void create_window(std::string_view caption, design_rect frame, HMENU menu);

    // Call once every control is made at its stored place: the font goes to all
    // of them, they and the window are scaled to the real text height, then
    // `created` runs.
    void loaded();

    // Binds a button's click to a handler of the derived form, which gets the
    // button as its sender; faults escaping the handler go to the error report.
    template <class Form>
    void on(HWND button, void (Form::*handler)(HWND)) {
        on_command(GetDlgCtrlID(button),
                   [this, button, handler] { (static_cast<Form*>(this)->*handler)(button); });
    }
    // The same for a menu item; the sender is the form's window.
    template <class Form>
    void on(TMenuItem item, void (Form::*handler)(HWND)) {
        on_command(item.id, [this, handler] { (static_cast<Form*>(this)->*handler)(handle_); });
    }

    std::function<void()> created;
    // The window is asked to close (close box, system menu, Alt+F4).
    std::function<void(close_action&)> closing;
    // The process's status when the session ends under the main form.
    int session_end_status = 0;

private:
    void on_command(int id, std::function<void()> handler);
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    // The font and the places of every control for `dpi`.
    void scale_controls(UINT dpi);
    // The stored frame's place, and its size for the text height and the
    // frame the system draws, measured.
    void fit_to_drawn_frame();
    platform::decoration drawn_decoration() const;
    // The window's size at `dpi` by the frame rule, for WM_GETDPISCALEDSIZE.
    SIZE size_for(UINT dpi) const;
    void dpi_changed(UINT dpi, const RECT& suggested);
    // The window's icons for `dpi`.
    void set_icons(UINT dpi);
    static HFONT make_font(UINT dpi);
    int text_height(HFONT font) const;
    void next_control(WPARAM wparam, LPARAM lparam);
    // The width of a control's text in the form's font, its "&" not counted.
    int text_width(HWND control) const;

    struct control_place {
        HWND window;
        design_rect place;
        // A label is as wide as its text at least: the text widens by more
        // than the text height from one font size to the next.
        platform::control_kind kind;
    };

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    HICON big_icon_ = nullptr;
    HICON small_icon_ = nullptr;
    design_rect frame_{};
    std::vector<control_place> controls_;
    std::unordered_map<int, std::function<void()>> commands_;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
};

using platform::scale_design;

// Whether `message` is an Alt+letter that opens a pull-down of `window`'s menu:
// menu mnemonics go before the controls' own.
bool is_menu_mnemonic(HWND window, const MSG& message);

// Where the message loop sends a message for the form `window`: to the dialog
// keyboard (Tab, Alt+letter), straight to its window, or nowhere.
enum class key_route { dialog, dispatch, drop };
// A marked letter acts only with Alt: a plain character never reaches the
// dialog keyboard, which would take it as a mnemonic on a button. Enter and
// Esc do nothing in the form, whatever has the focus; Space is the focused
// button's own.
key_route route_key(HWND window, const MSG& message);

// One message of the loop, routed for the form `window` (which may be null).
void deliver(HWND window, MSG& message);

} // namespace ruxamo
