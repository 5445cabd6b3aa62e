// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/qt/form_builder.h"

#include "ui/texts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <limits>

namespace ruxamo::ui_qt {

namespace {

// The client parent owns the widget, and c.place counts from the client's top left corner; no
// layout moves it later.
QWidget* make_control(const ui::control& c, QWidget* client) {
    QWidget* widget = nullptr;
    // Each kind used in ui::controls needs a case, since the lines after the switch use widget
    // unconditionally.
    switch (c.kind) {
    case ui::control_kind::label: widget = new QLabel(qt_text(c.text), client); break;
    case ui::control_kind::edit: {
        auto* edit = new QLineEdit(client);
        // Any text, however long.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
        break;
    }
    case ui::control_kind::button: {
        auto* button = new QPushButton(qt_text(c.text), client);
        // No default button: Enter does nothing in the main window.
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    }
    widget->setObjectName(QString::fromLatin1(c.name));
    widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    return widget;
}

} // namespace

form_builder::form_builder(QMainWindow* form) {
    form->setObjectName(QString::fromLatin1(ui::form_name));
    form->setWindowTitle(qt_text(ui::caption));
    QFont font;
    font.setFamilies({qt_text(platform::font_name)});
    font.setPointSize(platform::font_points);
    form->setFont(font);
    form->resize(ui::frame.width, ui::frame.height);
    // Only stored as a dynamic property; nothing in this constructor moves the window.
    form->setProperty("framePosition", QPoint(ui::frame.left, ui::frame.top));

    auto* client = new QWidget(form);
    client->setObjectName(QStringLiteral("client"));
    for (const ui::control& c : ui::controls) controls_[c.id] = make_control(c, client);
    form->setCentralWidget(client);

    // Runs once all controls exist, as it looks them up by id: field::mtv is 2, so label 105 gets
    // edit 106 as buddy and the button is 112. The buddy is what takes the focus on the label's
    // Alt letter.
    for (ui::field f : ui::fields) {
        label(ui::field_label(f))->setBuddy(edit(ui::field_control(f)));
        QPushButton* reset = button(ui::reset_button(f));
        // The four reset buttons show the same text, so a screen reader needs a name per field to
        // tell them apart.
        reset->setAccessibleName(QString::fromStdString(ui::reset_button_name(f)));
        reset->setAccessibleDescription(QString::fromStdString(ui::reset_button_description(f)));
    }
    // Links neighbours pairwise, txt_hta to txt_tva first. The tab numbers are not compared, only
    // tested against no_tab, so the table itself must stay in Tab order.
    QWidget* previous = nullptr;
    for (const ui::control& c : ui::controls) {
        if (c.tab == ui::no_tab) continue;
        if (previous) QWidget::setTabOrder(previous, controls_[c.id]);
        previous = controls_[c.id];
    }

    auto* bar = new QMenuBar(form);
    bar->setObjectName(QString::fromLatin1(ui::menu_name));
    for (const ui::pull_down& p : ui::menu) {
        auto* menu = new QMenu(qt_text(p.text), bar);
        menu->setObjectName(QString::fromLatin1(p.name));
        pull_downs_[menu->objectName()] = menu;
        for (const ui::menu_item& i : p.items) {
            // The form owns the action; the menu only shows it, and items_ keeps a plain pointer
            // for item().
            auto* action = new QAction(qt_text(i.text), form);
            action->setObjectName(QString::fromLatin1(i.name));
            menu->addAction(action);
            items_[i.id] = action;
        }
        bar->addAction(menu->menuAction());
    }
    form->setMenuBar(bar);
    menu_bar_ = bar;

    // The button shows its letter, but Alt+F opens the menu.
    button(ui::alt_letter_left_to_menu)->setShortcut(QKeySequence());
}

// The cast is unchecked: id must be one that make_control built as a label, such as lbl_hta.
// edit() and button() ask the same for their kinds.
QLabel* form_builder::label(ui::control_id id) const {
    return static_cast<QLabel*>(controls_.at(id));
}
QLineEdit* form_builder::edit(ui::control_id id) const {
    return static_cast<QLineEdit*>(controls_.at(id));
}
QPushButton* form_builder::button(ui::control_id id) const {
    return static_cast<QPushButton*>(controls_.at(id));
}
// Takes the object name from ui::menu, such as "pdn_file", not the text shown.
QMenu* form_builder::pull_down(const char* name) const {
    return pull_downs_.at(QString::fromLatin1(name));
}
QAction* form_builder::item(ui::menu_id id) const { return items_.at(id); }

} // namespace ruxamo::ui_qt
