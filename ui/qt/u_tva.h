// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window: four amounts, a reset button beside each, "C&alculer",
// "&Fin" and the menu. Handlers read fields, call the core, write fields or
// show a message.
#pragma once

#include "platform/qt/form.h"
#include "ui_u_tva.h"

class QCloseEvent;

namespace ruxamo {

class Tfrm_tva : public TForm, private Ui::Tfrm_tva {
public:
    explicit Tfrm_tva(QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, QCloseEvent* Action);
    void cmd_calClick(QObject* Sender);
    void cmd_htaClick(QObject* Sender);
    void cmd_tvaClick(QObject* Sender);
    void cmd_mtvClick(QObject* Sender);
    void cmd_ttcClick(QObject* Sender);
    void cmd_endClick(QObject* Sender);
    void mnu_quitClick(QObject* Sender);
    void mnu_calcClick(QObject* Sender);
    void mnu_quickClick(QObject* Sender);
    void mnu_hpgClick(QObject* Sender);
    void mnu_tvaClick(QObject* Sender);
    void mnu_msgClick(QObject* Sender);
    void mnu_abtClick(QObject* Sender);

private:
    void show_results(const std::array<std::string, 4>& texts);
};

// The program's main form, made by the entry.
extern Tfrm_tva* frm_tva;

// The farewell box, then the end of the program with exit status 1: the message
// loop stops as soon as the current handler returns.
void quit_program();

} // namespace ruxamo
