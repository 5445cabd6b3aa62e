// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/qt/u_tva.h"

#include "core/solver.h"
#include "platform/qt/announce.h"
#include "platform/qt/message_form.h"
#include "platform/qt/shell.h"
#include "u_tva_settings.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <string>

namespace ruxamo {

Tfrm_tva* frm_tva = nullptr;

namespace {

// The program's line break: line feed, then carriage return.
constexpr char line_break[] = "\n\r";

const std::string farewell_text =
    std::string("Merci d'utiliser le programme RUXAMO.") + line_break + "A bientôt.";
const std::string usage_text =
    std::string("Entrer deux valeurs, et deux seulement, pour calculer les autres.") + line_break +
    "Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui." + line_break + line_break +
    "Copier - coller possible par clic droit";
const std::string about_text = std::string("Programme RUXAMO") + line_break + "Version 2.20" +
                               line_break + settings::about_author;

const std::string program_page = std::string("https://") + settings::program_host + "/ruxamo";
const std::string mail_link =
    std::string("mailto:") + settings::author_email + "?Subject=A propos de RUXAMO";

void shell_open(const char* target) {
    ShellExecuteA(nullptr, nullptr, target, nullptr, nullptr, SW_SHOWNORMAL);
}

void show_text(const std::string& text) { show_info(QString::fromStdString(text)); }

// The screen reader hears it; nothing else changes.
void empty_field(QLineEdit* field) {
    field->clear();
    announce(accessible_name(field) + QStringLiteral(" vidé"));
}

} // namespace

void quit_program() {
    show_text(farewell_text);
    QCoreApplication::exit(1);
}

Tfrm_tva::Tfrm_tva(QWidget* parent) : TForm(parent) {
    setupUi(this);
    // "&Fin" shows its F, but Alt+F belongs to the "&Fichier" menu.
    cmd_end->setShortcut(QKeySequence());

    on(this, &TForm::created, &Tfrm_tva::FormCreate);
    connect(this, &TForm::closing, this, [this](QObject* sender, QCloseEvent* action) {
        run_handler([&] { FormClose(sender, action); });
    });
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

    loaded();
}

void Tfrm_tva::FormCreate(QObject*) {
    msg_too_few = "Renseigner DEUX valeurs...";
    msg_too_many = "Renseigner DEUX valeurs seulement...";
    msg_ttc = "Le montant TTC doit être supérieur au montant de la TVA...";
}

void Tfrm_tva::FormClose(QObject*, QCloseEvent*) { quit_program(); }

void Tfrm_tva::cmd_calClick(QObject*) {
    const std::string hta = txt_hta->text().toStdString();
    const std::string tva = txt_tva->text().toStdString();
    const std::string mtv = txt_mtv->text().toStdString();
    const std::string ttc = txt_ttc->text().toStdString();
    const outcome result = calculate(hta, tva, mtv, ttc);
    if (const auto* texts = std::get_if<std::array<std::string, 4>>(&result))
        show_results(*texts);
    else
        show_text(std::get<std::string>(result));
}

void Tfrm_tva::show_results(const std::array<std::string, 4>& texts) {
    txt_hta->setText(QString::fromStdString(texts[0]));
    txt_tva->setText(QString::fromStdString(texts[1]));
    txt_mtv->setText(QString::fromStdString(texts[2]));
    txt_ttc->setText(QString::fromStdString(texts[3]));
    // The focus stays on "C&alculer": the screen reader hears the four values.
    announce(read_out({txt_hta, txt_tva, txt_mtv, txt_ttc}));
}

void Tfrm_tva::cmd_htaClick(QObject*) { empty_field(txt_hta); }
void Tfrm_tva::cmd_tvaClick(QObject*) { empty_field(txt_tva); }
void Tfrm_tva::cmd_mtvClick(QObject*) { empty_field(txt_mtv); }
void Tfrm_tva::cmd_ttcClick(QObject*) { empty_field(txt_ttc); }

void Tfrm_tva::cmd_endClick(QObject*) { quit_program(); }
void Tfrm_tva::mnu_quitClick(QObject*) { quit_program(); }

void Tfrm_tva::mnu_calcClick(QObject*) { shell_open("calc.exe"); }
void Tfrm_tva::mnu_quickClick(QObject*) { show_text(usage_text); }
void Tfrm_tva::mnu_hpgClick(QObject*) { shell_open(settings::author_home_page); }
void Tfrm_tva::mnu_tvaClick(QObject*) { shell_open(program_page.c_str()); }
void Tfrm_tva::mnu_msgClick(QObject*) { shell_open(mail_link.c_str()); }
void Tfrm_tva::mnu_abtClick(QObject*) { show_text(about_text); }

} // namespace ruxamo
