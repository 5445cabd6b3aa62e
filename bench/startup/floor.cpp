// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The floor for the start-up benchmark: the least a Qt Widgets program must do
// to show RUXAMO's window. Same menu, same fourteen controls with their texts and
// places, default font and style; no translations, icon, scaling or handlers.
#include "ui/layout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
    using namespace ruxamo::ui;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(caption));

    QMenuBar* bar = window.menuBar();
    for (const pull_down& p : menu) {
        QMenu* pull = bar->addMenu(QString::fromUtf8(p.text));
        for (const menu_item& i : p.items) pull->addAction(QString::fromUtf8(i.text));
    }

    auto* form = new QWidget;
    window.setCentralWidget(form);
    QLabel* label = nullptr;
    for (const control& c : controls) {
        QWidget* widget = nullptr;
        switch (c.kind) {
        case control_kind::label:
            widget = label = new QLabel(QString::fromUtf8(c.text), form);
            break;
        case control_kind::edit:
            widget = new QLineEdit(form);
            label->setBuddy(widget);
            break;
        case control_kind::button: widget = new QPushButton(QString::fromUtf8(c.text), form); break;
        }
        widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    }

    // The client size that gives the program's 522 x 242 outer frame under
    // openbox's default theme (frame extents 1, 1, 20, 5), set once.
    window.move(frame.left, frame.top);
    window.resize(520, 217);
    window.show();
    return app.exec();
}
