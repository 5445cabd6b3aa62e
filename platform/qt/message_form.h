// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The program's message boxes: one text, one "OK", modal, centred on the screen.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace ruxamo {

class TMessageForm : public QDialog {
public:
    enum class kind { information, error };

    // `text` may break lines with LF+CR, the program's line break; each line break
    // (LF+CR, CR+LF, LF or CR) shows as one. The text is word-wrapped to at most
    // half the screen's width.
    TMessageForm(kind type, const QString& title, const QString& text, QWidget* parent = nullptr);

    kind type() const { return type_; }
    // The text as shown, with "\n" line breaks.
    QString text() const;

private:
    kind type_;
    QLabel* text_;
};

// The program's information box: titled "Information", with the information icon.
void show_info(const QString& text);

// An error box with the error icon and the given title.
void show_error(const QString& title, const QString& text);

} // namespace ruxamo
