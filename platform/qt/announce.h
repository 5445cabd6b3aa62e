// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Spoken messages that change nothing on screen and leave the focus where it
// is: the screen reader is told that a notification holding the text appeared.
#pragma once

#include <QList>
#include <QString>

class QLineEdit;

namespace ruxamo {

void announce(const QString& text);

// A field's accessible name, the text of its label without the "&":
//   label "&Hors-taxe" -> "Hors-taxe"
QString accessible_name(QLineEdit* field);

// Each field's name and trimmed text, joined with ", ":
//   "Hors-taxe 100.00, TVA (%) 19.60"
QString read_out(const QList<QLineEdit*>& fields);

} // namespace ruxamo
