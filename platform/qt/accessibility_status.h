// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Late start of the accessibility bridge on Qt 6.4, for a screen reader started
// after the program. Qt 6.4 reads org.a11y.Status IsEnabled once, at start-up;
// and on X11, where the bus launcher names the accessibility bus on the root
// window, it connects to that bus at start-up but its bridge misses the news.
// Either way the program would stay unseen: this watches the status and brings
// Qt's bridge up when it turns on. Qt 6.8 does both itself.
#pragma once

#include <QDBusAbstractInterface>
#include <QStringList>
#include <QVariantMap>

namespace ruxamo {

// org.freedesktop.DBus.Properties of the accessibility bus launcher.
class a11y_bus_properties : public QDBusAbstractInterface {
    Q_OBJECT

public:
    explicit a11y_bus_properties(const QDBusConnection& bus, QObject* parent = nullptr);

Q_SIGNALS:
    void PropertiesChanged(const QString& interface_name, const QVariantMap& changed,
                           const QStringList& invalidated);
};

// Starts the watch, with Qt 6.4 and a session bus; for the application's life.
void watch_accessibility_status();

} // namespace ruxamo
