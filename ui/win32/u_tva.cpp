// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/win32/u_tva.h"

#include "platform/win32/accessibility.h"
#include "platform/win32/application.h"
#include "platform/win32/message_box.h"
#include "platform/win32/shell.h"
#include "platform/win32/utf16.h"
#include "ui/commands.h"
#include "ui/links.h"
#include "ui/texts.h"

#include <iterator>
#include <string_view>
#include <variant>

namespace ruxamo {

// Runs the main window on the plain Win32 API. The constructor makes the menu, the window and then
// the controls from the tables of ui/layout.h, and stores each handle in the form member that the
// tables in members give for its id. A static_assert keeps those tables and the layout in step.
// Handlers read the fields as narrow strings, pass them to the ui commands, and widen the answers
// before writing them back or show a message.
Tfrm_tva* frm_tva = nullptr;

namespace {

// The form owns what the shell shows (a prompt, an error).
void shell_open(HWND owner, const char* target) {
    ruxamo::shell_execute(owner, nullptr, target, nullptr, nullptr, SW_SHOWNORMAL);
}

// The calculator by its full path in the system folder: by its bare name the
// shell would start a calc.exe beside the program (in Downloads, say) first.
std::string system_calculator() {
    std::wstring folder(MAX_PATH, L'\0');
    // Returns the length without the terminator on success, 0 on failure, and the size needed,
    // terminator included, when the buffer is too small. So only a size below the buffer's counts:
    // "C:\Windows\System32" gives 19, and the string is cut to 19.
    const UINT size = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    folder.resize(size < folder.size() ? size : 0);
    return narrow(folder) + "\\" + ui::calculator;
}

std::string text_of(HWND control) {
    // One more than the length, for the terminator that GetWindowTextW writes. With "19.6" the
    // buffer has 5 characters, 4 are reported as copied, and the resize drops the rest; an empty
    // field gives an empty string.
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    return narrow(text);
}

// The enum value itself is the Windows id: make_control and make_menu hand it over, and field()
// finds the edit control by it.
int id_of(ui::control_id id) { return static_cast<int>(id); }
int id_of(ui::menu_id id) { return static_cast<int>(id); }

HWND make_control(HWND form, const ui::control& c) {
    // These defaults are those of a label, which gets no WS_TABSTOP, so Tab passes it by.
    const wchar_t* type = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_style = 0;
    switch (c.kind) {
    case ui::control_kind::label: style |= SS_LEFT; break;
    case ui::control_kind::edit:
        type = L"EDIT";
        // Without ES_AUTOHSCROLL the field would accept no more text than fits its width.
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        ex_style = WS_EX_CLIENTEDGE;
        break;
    case ui::control_kind::button:
        // A plain push button: none is the default, so Enter clicks nothing.
        type = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    // For a child window the menu parameter carries the control's id; going through INT_PTR widens
    // the int to pointer size first. The place is relative to the form's client area.
    HWND control = CreateWindowExW(ex_style, type, widen(c.text).c_str(), style, c.place.left,
                                   c.place.top, c.place.width, c.place.height, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_of(c.id))),
                                   application()->instance(), nullptr);
    // The fields take any text, with no length limit.
    if (c.kind == ui::control_kind::edit) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    return control;
}

} // namespace

void quit_program() {
    // The box comes before terminate(), while the program is still running normally.
    show_info(ui::farewell_text());
    application()->terminate(ui::exit_status);
}

Tfrm_tva::Tfrm_tva() {
    // The order is fixed: create_window takes the finished menu bar, and the controls need the
    // window's handle as their parent.
    make_menu();
    create_window(ui::caption, {ui::frame.left, ui::frame.top, ui::frame.width, ui::frame.height},
                  mmnu_ruxamo);
    make_controls();

    // The lambdas keep this and ask for the handle when they run, so the form must stay at the
    // same address.
    created = [this] { FormCreate(handle()); };
    closing = [this](close_action& action) { FormClose(handle(), action); };
    // The same status that quit_program passes to terminate().
    session_end_status = ui::exit_status;
    // The handles and menu items used from here on are filled in by make_menu and make_controls,
    // so the wiring follows both.
    on(cmd_cal, &Tfrm_tva::cmd_calClick);
    on(cmd_hta, &Tfrm_tva::cmd_htaClick);
    on(cmd_tva, &Tfrm_tva::cmd_tvaClick);
    on(cmd_mtv, &Tfrm_tva::cmd_mtvClick);
    on(cmd_ttc, &Tfrm_tva::cmd_ttcClick);
    on(cmd_end, &Tfrm_tva::cmd_endClick);
    on(mnu_quit, &Tfrm_tva::mnu_quitClick);
    on(mnu_calc, &Tfrm_tva::mnu_calcClick);
    on(mnu_quick, &Tfrm_tva::mnu_quickClick);
    on(mnu_hpg, &Tfrm_tva::mnu_hpgClick);
    on(mnu_tva, &Tfrm_tva::mnu_tvaClick);
    on(mnu_msg, &Tfrm_tva::mnu_msgClick);
    on(mnu_abt, &Tfrm_tva::mnu_abtClick);

    // Last, when the window, its controls and its handlers are all in place.
    loaded();
}

// Each member by the id it stands for; the tables below are checked against
// the layout when compiling.
struct Tfrm_tva::members {
    using window_member = HWND Tfrm_tva::*;
    using menu_item_member = TMenuItem Tfrm_tva::*;
    using menu_member = HMENU Tfrm_tva::*;
    struct control_member {
        ui::control_id id;
        window_member member;
    };
    struct item_member {
        ui::menu_id id;
        menu_item_member member;
    };
    // Must follow the order of ui::controls, as match_layout compares the two entry by entry.
    static constexpr control_member controls[] = {
        {ui::control_id::lbl_hta, &Tfrm_tva::lbl_hta},
        {ui::control_id::txt_hta, &Tfrm_tva::txt_hta},
        {ui::control_id::lbl_tva, &Tfrm_tva::lbl_tva},
        {ui::control_id::txt_tva, &Tfrm_tva::txt_tva},
        {ui::control_id::lbl_mtv, &Tfrm_tva::lbl_mtv},
        {ui::control_id::txt_mtv, &Tfrm_tva::txt_mtv},
        {ui::control_id::lbl_ttc, &Tfrm_tva::lbl_ttc},
        {ui::control_id::txt_ttc, &Tfrm_tva::txt_ttc},
        {ui::control_id::cmd_cal, &Tfrm_tva::cmd_cal},
        {ui::control_id::cmd_hta, &Tfrm_tva::cmd_hta},
        {ui::control_id::cmd_tva, &Tfrm_tva::cmd_tva},
        {ui::control_id::cmd_mtv, &Tfrm_tva::cmd_mtv},
        {ui::control_id::cmd_ttc, &Tfrm_tva::cmd_ttc},
        {ui::control_id::cmd_end, &Tfrm_tva::cmd_end},
    };
    // The order is free here, because entries are looked up by id; each id must appear exactly
    // once.
    static constexpr item_member items[] = {
        {ui::menu_id::mnu_quit, &Tfrm_tva::mnu_quit},
        {ui::menu_id::mnu_calc, &Tfrm_tva::mnu_calc},
        {ui::menu_id::mnu_quick, &Tfrm_tva::mnu_quick},
        {ui::menu_id::mnu_hpg, &Tfrm_tva::mnu_hpg},
        {ui::menu_id::mnu_tva, &Tfrm_tva::mnu_tva},
        {ui::menu_id::mnu_msg, &Tfrm_tva::mnu_msg},
        {ui::menu_id::mnu_abt, &Tfrm_tva::mnu_abt},
    };
    // The pull-downs left to right, each known by the first item it holds.
    struct pull_down_member {
        ui::menu_id first_item;
        menu_member member;
    };
    // Order matters: make_menu picks the member by the pull-down's position in ui::menu.
    static constexpr pull_down_member pull_downs[] = {
        {ui::menu_id::mnu_quit, &Tfrm_tva::pdn_file},
        {ui::menu_id::mnu_calc, &Tfrm_tva::pdn_tools},
        {ui::menu_id::mnu_quick, &Tfrm_tva::pdn_hlp},
    };

    // Gives the form member for an id, or a null member pointer when the table lacks it. Using a
    // null one would be undefined, so callers rely on match_layout for the ids of the layout.
    static constexpr window_member control(ui::control_id id) {
        for (const control_member& c : controls)
            if (c.id == id) return c.member;
        return nullptr;
    }
    static constexpr menu_item_member item(ui::menu_id id) {
        for (const item_member& i : items)
            if (i.id == id) return i.member;
        return nullptr;
    }
    // Every control and item of the layout has exactly one member, and the
    // members are the layout's, in its order.
    static constexpr bool match_layout() {
        // Equal sizes first, so that the loop's index is valid in both tables.
        if (std::size(controls) != ui::controls.size()) return false;
        for (std::size_t i = 0; i < ui::controls.size(); ++i)
            if (controls[i].id != ui::controls[i].id) return false;
        std::size_t count = 0;
        for (std::size_t p = 0; p < ui::menu.size(); ++p) {
            // The tests run left to right: the bound protects pull_downs[p], and the empty test
            // protects items[0].
            if (p >= std::size(pull_downs) || ui::menu[p].items.empty() ||
                ui::menu[p].items[0].id != pull_downs[p].first_item)
                return false;
            for (const ui::menu_item& m : ui::menu[p].items) {
                ++count;
                int found = 0;
                // Adds 1 for each match: 0 means a missing member, 2 a duplicate, and both are
                // refused.
                for (const item_member& i : items) found += i.id == m.id;
                if (found != 1) return false;
            }
        }
        // Catches entries that the layout does not have: seven layout items against eight table
        // entries would leave one member never set.
        return count == std::size(items) && std::size(pull_downs) == ui::menu.size();
    }
};
// Stands after the struct because its constexpr functions can be evaluated only once the class is
// complete.
static_assert(Tfrm_tva::members::match_layout(), "the form's members are not the layout's");

// Builds the bar and its pull-downs. Windows destroys a menu attached to a window together with
// that window, submenus included, so nothing is freed here.
void Tfrm_tva::make_menu() {
    mmnu_ruxamo = CreateMenu();
    for (std::size_t p = 0; p < ui::menu.size(); ++p) {
        HMENU menu = CreatePopupMenu();
        this->*members::pull_downs[p].member = menu;
        for (const ui::menu_item& m : ui::menu[p].items) {
            AppendMenuW(menu, MF_STRING, id_of(m.id), widen(m.text).c_str());
            // Keeps the menu with the id, since Windows addresses a menu item by both.
            this->*members::item(m.id) = {menu, id_of(m.id)};
        }
        // With MF_POPUP the id parameter carries the submenu's handle.
        AppendMenuW(mmnu_ruxamo, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                    widen(ui::menu[p].text).c_str());
    }
}

void Tfrm_tva::make_controls() {
    // In declaration order: the z-order is then the Tab order, and each label
    // comes just before its field, which is how screen readers name the field.
    for (const ui::control& c : ui::controls)
        this->*members::control(c.id) = make_control(handle(), c);
    // A second pass, once the buttons exist. These names tell apart four buttons with the same
    // visible text.
    for (ui::field f : ui::fields)
        set_accessible_name(this->*members::control(ui::reset_button(f)), ui::reset_button_name(f),
                            ui::reset_button_description(f));
}

HWND Tfrm_tva::field(ui::field f) const {
    // GetDlgItem works for any parent window, not just dialogs; it searches for the id given in
    // make_control.
    return GetDlgItem(handle(), id_of(ui::field_control(f)));
}

void Tfrm_tva::empty_field(ui::field f) {
    SetWindowTextW(field(f), L"");
    announce(handle(), ui::reset_field(f));
}

void Tfrm_tva::FormCreate(HWND) { ui::form_create(); }

// The action is left as it came; the program ends through terminate().
void Tfrm_tva::FormClose(HWND, close_action&) { quit_program(); }

void Tfrm_tva::cmd_calClick(HWND) {
    // The order hta, tva, mtv, ttc is not checked by the compiler, as all four are strings.
    const ui::calculation result = ui::calculate_fields(text_of(txt_hta), text_of(txt_tva),
                                                        text_of(txt_mtv), text_of(txt_ttc));
    if (const auto* done = std::get_if<ui::results>(&result)) {
        // The same index serves both arrays, so the result texts must stand in the order of
        // ui::fields.
        for (std::size_t i = 0; i < ui::fields.size(); ++i)
            SetWindowTextW(field(ui::fields[i]), widen(done->texts[i]).c_str());
        // The focus stays on "C&alculer": the screen reader hears the four values.
        announce(handle(), done->read_out);
    } else {
        show_info(std::get<std::string>(result));
    }
}

// Only the id is given: empty_field derives both the edit control and the spoken words from it, so
// the two cannot disagree.
void Tfrm_tva::cmd_htaClick(HWND) { empty_field(ui::field::hta); }
void Tfrm_tva::cmd_tvaClick(HWND) { empty_field(ui::field::tva); }
void Tfrm_tva::cmd_mtvClick(HWND) { empty_field(ui::field::mtv); }
void Tfrm_tva::cmd_ttcClick(HWND) { empty_field(ui::field::ttc); }

void Tfrm_tva::cmd_endClick(HWND) { quit_program(); }
void Tfrm_tva::mnu_quitClick(HWND) { quit_program(); }

// The temporary string lives until the whole call ends, so its c_str() stays valid for the shell.
void Tfrm_tva::mnu_calcClick(HWND) { shell_open(handle(), system_calculator().c_str()); }
void Tfrm_tva::mnu_quickClick(HWND) { show_info(ui::usage_text()); }
void Tfrm_tva::mnu_hpgClick(HWND) { shell_open(handle(), ui::author_home_page().c_str()); }
void Tfrm_tva::mnu_tvaClick(HWND) { shell_open(handle(), ui::program_page().c_str()); }
void Tfrm_tva::mnu_msgClick(HWND) { shell_open(handle(), ui::mail_link().c_str()); }
void Tfrm_tva::mnu_abtClick(HWND) { show_info(ui::about_text()); }

} // namespace ruxamo
