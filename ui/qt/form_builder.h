// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Makes the Qt widgets of the main window from its layout and menu data.
#pragma once

#include "ui/layout.h"

#include <QString>

#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace ruxamo::ui_qt {

inline QString qt_text(const char* utf8) { return QString::fromUtf8(utf8); }

class form_builder {
public:
    // Gives `form` its name, caption, font, design size and frame position
    // (see TForm::loaded), a client widget with the fourteen controls in
    // declaration order, labels tied to their fields, the Tab order, and the
    // menu bar.
    explicit form_builder(QMainWindow* form);

    QLabel* label(ui::control_id id) const;
    QLineEdit* edit(ui::control_id id) const;
    QPushButton* button(ui::control_id id) const;
    QMenu* pull_down(const char* name) const;
    QAction* item(ui::menu_id id) const;
    QWidget* menu_bar() const { return menu_bar_; }

private:
    std::map<ui::control_id, QWidget*> controls_;
    std::map<ui::menu_id, QAction*> items_;
    std::map<QString, QMenu*> pull_downs_;
    QWidget* menu_bar_ = nullptr;
};

} // namespace ruxamo::ui_qt
