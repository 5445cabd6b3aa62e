// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/qt/u_tva.h"

#include "platform/qt/announce.h"
#include "platform/qt/message_form.h"
#include "platform/qt/shell.h"
#include "ui/commands.h"
#include "ui/links.h"
#include "ui/qt/form_builder.h"
#include "ui/texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <string>

namespace ruxamo {

// Runs the main window on Qt. The constructor lets a form_builder make the widgets, copies their
// pointers into the form's members, connects the handlers and calls loaded() last. A calculation
// takes the four field texts to ui::calculate_fields and brings back either four new texts, which
// are written and announced, or one message to show. The end button, the quit item and closing the
// window all meet in quit_program.
Tfrm_tva* frm_tva = nullptr;

namespace {

void shell_open(const std::string& target) {
    // The null first argument means that no owner window is passed; target stays alive until the
    // call returns, so c_str() holds throughout it.
    shell_execute(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void show_text(const std::string& text) { show_info(QString::fromStdString(text)); }

// The screen reader hears it; nothing else changes.
void empty_field(QLineEdit* field, ui::field which) {
    // The widget is emptied first, so that the words announced are already true when they are
    // heard.
    field->clear();
    announce(QString::fromStdString(ui::reset_field(which)));
}

} // namespace

void quit_program() {
    show_text(ui::farewell_text());
    // exit() sends no close event, so ending from the button or the menu does not come back
    // through FormClose and show the farewell twice.
    QCoreApplication::exit(ui::exit_status);
}

Tfrm_tva::Tfrm_tva(QWidget* parent) : TForm(parent) {
    using ui::control_id, ui::menu_id;
    // A local is enough: the builder holds plain pointers and has no destructor of its own, so the
    // widgets outlive it. The pointers must be copied out before the constructor ends.
    const ui_qt::form_builder form(this);
    lbl_hta = form.label(control_id::lbl_hta);
    txt_hta = form.edit(control_id::txt_hta);
    lbl_tva = form.label(control_id::lbl_tva);
    txt_tva = form.edit(control_id::txt_tva);
    lbl_mtv = form.label(control_id::lbl_mtv);
    txt_mtv = form.edit(control_id::txt_mtv);
    lbl_ttc = form.label(control_id::lbl_ttc);
    txt_ttc = form.edit(control_id::txt_ttc);
    cmd_cal = form.button(control_id::cmd_cal);
    cmd_hta = form.button(control_id::cmd_hta);
    cmd_tva = form.button(control_id::cmd_tva);
    cmd_mtv = form.button(control_id::cmd_mtv);
    cmd_ttc = form.button(control_id::cmd_ttc);
    cmd_end = form.button(control_id::cmd_end);
    // Must come after the builder has run, because QMainWindow::menuBar() makes a new empty bar
    // when none is set.
    mmnu_ruxamo = menuBar();
    // Pull-downs are looked up by a string and items by an enum value: a misspelt name here still
    // compiles, a misspelt id does not.
    pdn_file = form.pull_down("pdn_file");
    mnu_quit = form.item(menu_id::mnu_quit);
    pdn_hlp = form.pull_down("pdn_hlp");
    mnu_quick = form.item(menu_id::mnu_quick);
    mnu_hpg = form.item(menu_id::mnu_hpg);
    mnu_tva = form.item(menu_id::mnu_tva);
    mnu_msg = form.item(menu_id::mnu_msg);
    mnu_abt = form.item(menu_id::mnu_abt);
    pdn_tools = form.pull_down("pdn_tools");
    mnu_calc = form.item(menu_id::mnu_calc);

    on(this, &TForm::created, &Tfrm_tva::FormCreate);
    on(this, &TForm::closing, &Tfrm_tva::FormClose);
    on(cmd_cal, &QPushButton::clicked, &Tfrm_tva::cmd_calClick);
    on(cmd_hta, &QPushButton::clicked, &Tfrm_tva::cmd_htaClick);
    on(cmd_tva, &QPushButton::clicked, &Tfrm_tva::cmd_tvaClick);
    on(cmd_mtv, &QPushButton::clicked, &Tfrm_tva::cmd_mtvClick);
    on(cmd_ttc, &QPushButton::clicked, &Tfrm_tva::cmd_ttcClick);
    on(cmd_end, &QPushButton::clicked, &Tfrm_tva::cmd_endClick);
    on(mnu_quit, &QAction::triggered, &Tfrm_tva::mnu_quitClick);
    on(mnu_calc, &QAction::triggered, &Tfrm_tva::mnu_calcClick);
    on(mnu_quick, &QAction::triggered, &Tfrm_tva::mnu_quickClick);
    on(mnu_hpg, &QAction::triggered, &Tfrm_tva::mnu_hpgClick);
    on(mnu_tva, &QAction::triggered, &Tfrm_tva::mnu_tvaClick);
    on(mnu_msg, &QAction::triggered, &Tfrm_tva::mnu_msgClick);
    on(mnu_abt, &QAction::triggered, &Tfrm_tva::mnu_abtClick);

    // Last, once the members are set and the handlers connected; a handler run earlier could use a
    // pointer not yet assigned.
    loaded();
}

void Tfrm_tva::FormCreate(QObject*) { ui::form_create(); }

// Action is left as it came; the program ends through the exit call.
void Tfrm_tva::FormClose(QObject*, QCloseEvent*) { quit_program(); }

void Tfrm_tva::cmd_calClick(QObject*) {
    // The order is hta, tva, mtv, ttc. All four are strings, so two swapped arguments would
    // compile and give wrong amounts.
    const ui::calculation result =
        ui::calculate_fields(txt_hta->text().toStdString(), txt_tva->text().toStdString(),
                             txt_mtv->text().toStdString(), txt_ttc->text().toStdString());
    // get_if gives null when the result holds a message instead of amounts; the fields then keep
    // what the user typed.
    if (const auto* done = std::get_if<ui::results>(&result))
        show_results(done->texts, done->read_out);
    else
        show_text(std::get<std::string>(result));
}

// Writes all four fields, the typed ones too. The texts come in the order of the arguments above:
// "100.00", "19.60", "19.60", "119.60" go to hta, tva, mtv, ttc.
void Tfrm_tva::show_results(const std::array<std::string, 4>& texts, const std::string& read_out) {
    txt_hta->setText(QString::fromStdString(texts[0]));
    txt_tva->setText(QString::fromStdString(texts[1]));
    txt_mtv->setText(QString::fromStdString(texts[2]));
    txt_ttc->setText(QString::fromStdString(texts[3]));
    // The focus stays on "C&alculer": the screen reader hears the four values.
    announce(QString::fromStdString(read_out));
}

// The widget and the id must stand for the same amount: the first is emptied, the second chooses
// the words announced.
void Tfrm_tva::cmd_htaClick(QObject*) { empty_field(txt_hta, ui::field::hta); }
void Tfrm_tva::cmd_tvaClick(QObject*) { empty_field(txt_tva, ui::field::tva); }
void Tfrm_tva::cmd_mtvClick(QObject*) { empty_field(txt_mtv, ui::field::mtv); }
void Tfrm_tva::cmd_ttcClick(QObject*) { empty_field(txt_ttc, ui::field::ttc); }

void Tfrm_tva::cmd_endClick(QObject*) { quit_program(); }
void Tfrm_tva::mnu_quitClick(QObject*) { quit_program(); }

void Tfrm_tva::mnu_calcClick(QObject*) { shell_open(ui::calculator); }
void Tfrm_tva::mnu_quickClick(QObject*) { show_text(ui::usage_text()); }
void Tfrm_tva::mnu_hpgClick(QObject*) { shell_open(ui::author_home_page()); }
void Tfrm_tva::mnu_tvaClick(QObject*) { shell_open(ui::program_page()); }
void Tfrm_tva::mnu_msgClick(QObject*) { shell_open(ui::mail_link()); }
void Tfrm_tva::mnu_abtClick(QObject*) { show_text(ui::about_text()); }

} // namespace ruxamo
