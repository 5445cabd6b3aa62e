// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window on Win32: four amounts, a reset button beside each,
// "C&alculer", "&Fin" and the menu, made from the layout data. Handlers read
// fields, call the shared commands, write fields or show a message.
#pragma once

#include "platform/win32/form.h"
#include "ui/layout.h"

#include <string>

namespace ruxamo {

class Tfrm_tva : public TForm {
public:
    Tfrm_tva();

    void FormCreate(HWND Sender);
    void FormClose(HWND Sender, close_action& Action);
    void cmd_calClick(HWND Sender);
    void cmd_htaClick(HWND Sender);
    void cmd_tvaClick(HWND Sender);
    void cmd_mtvClick(HWND Sender);
    void cmd_ttcClick(HWND Sender);
    void cmd_endClick(HWND Sender);
    void mnu_quitClick(HWND Sender);
    void mnu_calcClick(HWND Sender);
    void mnu_quickClick(HWND Sender);
    void mnu_hpgClick(HWND Sender);
    void mnu_tvaClick(HWND Sender);
    void mnu_msgClick(HWND Sender);
    void mnu_abtClick(HWND Sender);

    // The members' bindings to the layout's ids.
    struct members;

private:
    void make_menu();
    void make_controls();
    HWND field(ui::field f) const;
    void empty_field(ui::field f);

    HWND lbl_hta, txt_hta, lbl_tva, txt_tva, lbl_mtv, txt_mtv, lbl_ttc, txt_ttc;
    HWND cmd_cal, cmd_hta, cmd_tva, cmd_mtv, cmd_ttc, cmd_end;
    HMENU mmnu_ruxamo;
    HMENU pdn_file;
    TMenuItem mnu_quit;
    HMENU pdn_hlp;
    TMenuItem mnu_quick, mnu_hpg, mnu_tva, mnu_msg, mnu_abt;
    HMENU pdn_tools;
    TMenuItem mnu_calc;
};

// The program's main form, made by the entry.
extern Tfrm_tva* frm_tva;

// The farewell box, then the end of the program with exit status 1: the message
// loop stops as soon as the current handler returns.
void quit_program();

} // namespace ruxamo
