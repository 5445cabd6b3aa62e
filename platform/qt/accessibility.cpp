// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/accessibility.h"

#include "platform/qt/accessibility_status.h"
#include "platform/qt/edit_accessible.h"
#include "platform/qt/message_form.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace ruxamo {

namespace {

// Qt asks for each class up the object's hierarchy, most derived first.
QAccessibleInterface* accessible_for(const QString&, QObject* object) noexcept {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return new TEditAccessible(edit);
    // An alert, as Qt's own message box is: screen readers read its text at once.
    if (auto* box = dynamic_cast<TMessageForm*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void install_accessibility() {
    QAccessible::installFactory(accessible_for);
    watch_accessibility_status();
}

} // namespace ruxamo
