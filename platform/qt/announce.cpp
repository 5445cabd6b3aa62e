// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/announce.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace ruxamo {

namespace {

// An object only screen readers know of, with no widget and nothing drawn.
class notification : public QAccessibleObject {
public:
    explicit notification(QObject* holder) : QAccessibleObject(holder) {}

    QString message;

    QAccessible::Role role() const noexcept override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const noexcept override {
        return t == QAccessible::Name ? message : QString();
    }
    QAccessible::State state() const noexcept override { return {}; }
    // Under the active window, where the screen reader's user is.
    QAccessibleInterface* parent() const noexcept override {
        QWidget* window = QApplication::activeWindow();
        return window ? QAccessible::queryAccessibleInterface(window)
                      : QAccessible::queryAccessibleInterface(qApp);
    }
    int childCount() const noexcept override { return 0; }
    QAccessibleInterface* child(int) const noexcept override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const noexcept override { return -1; }
};

notification* the_notification() {
    static QPointer<QObject> holder;
    if (!holder) {
        holder = new QObject(qApp);
        auto* iface = new notification(holder);
        // The cache owns the interface and drops it with its object.
        QAccessible::registerAccessibleInterface(iface);
    }
    return static_cast<notification*>(QAccessible::queryAccessibleInterface(holder));
}

} // namespace

void announce(const QString& text) {
    if (!QAccessible::isActive()) return;
    notification* iface = the_notification();
    iface->message = text;
    QAccessibleEvent shown(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ruxamo
