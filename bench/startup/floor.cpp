// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The floor for the start-up benchmark: the least a Qt Widgets program must do
// to show RUXAMO's window. Same menu, same fourteen controls with their texts and
// places, default font and style; no translations, icon, scaling or handlers.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct field_row {
    const char* label;
    int label_top, label_width;
    int field_top;
    int button_top;
};

constexpr field_row rows[] = {
    {"&Hors-taxe", 25, 45, 20, 18},
    {"&TVA (%)", 65, 38, 60, 58},
    {"&Montant TVA", 105, 63, 100, 98},
    {"Montant TT&C", 145, 63, 140, 138},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Programme RUXAMO"));

    QMenuBar* menu = window.menuBar();
    menu->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
    menu->addMenu(QStringLiteral("&Outils"))->addAction(QStringLiteral("Calculatrice de Windows"));
    QMenu* help = menu->addMenu(QStringLiteral("&?"));
    for (const char* item : {"&Utilisation", "Page de l'auteur", "Page du programme",
                             "Message à l'auteur", "&A propos"})
        help->addAction(QString::fromUtf8(item));

    auto* form = new QWidget;
    window.setCentralWidget(form);
    for (const field_row& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.label), form);
        label->setGeometry(20, row.label_top, row.label_width, 13);
        auto* field = new QLineEdit(form);
        field->setGeometry(100, row.field_top, 121, 21);
        label->setBuddy(field);
    }
    (new QPushButton(QStringLiteral("C&alculer"), form))->setGeometry(384, 16, 89, 65);
    for (const field_row& row : rows)
        (new QPushButton(QString::fromUtf8("<-Rà0"), form))
            ->setGeometry(240, row.button_top, 75, 25);
    (new QPushButton(QStringLiteral("&Fin"), form))->setGeometry(384, 96, 89, 65);

    // The client size that gives the program's 522 x 242 outer frame under
    // openbox's default theme (frame extents 1, 1, 20, 5), set once.
    window.move(73, 48);
    window.resize(520, 217);
    window.show();
    return app.exec();
}
