// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window on Qt: four amounts, a reset button beside each,
// "C&alculer", "&Fin" and the menu, made from ui/layout.h. Handlers read
// fields, call ui/commands.h, write fields or show a message.
#pragma once

#include "platform/qt/form.h"

class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ruxamo {

class Tfrm_tva : public TForm {
public:
    explicit Tfrm_tva(QWidget* parent = nullptr);

    QLabel* lbl_hta;
    QLineEdit* txt_hta;
    QLabel* lbl_tva;
    QLineEdit* txt_tva;
    QLabel* lbl_mtv;
    QLineEdit* txt_mtv;
    QLabel* lbl_ttc;
    QLineEdit* txt_ttc;
    QPushButton* cmd_cal;
    QPushButton* cmd_hta;
    QPushButton* cmd_tva;
    QPushButton* cmd_mtv;
    QPushButton* cmd_ttc;
    QPushButton* cmd_end;
    QMenuBar* mmnu_ruxamo;
    QMenu* pdn_file;
    QAction* mnu_quit;
    QMenu* pdn_hlp;
    QAction* mnu_quick;
    QAction* mnu_hpg;
    QAction* mnu_tva;
    QAction* mnu_msg;
    QAction* mnu_abt;
    QMenu* pdn_tools;
    QAction* mnu_calc;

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
    void show_results(const std::array<std::string, 4>& texts, const std::string& read_out);
};

// The program's main form, made by the entry.
extern Tfrm_tva* frm_tva;

// The farewell box, then the end of the program with exit status 1: the message
// loop stops as soon as the current handler returns.
void quit_program();

} // namespace ruxamo
