// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Late start of the accessibility bridge. Qt 6.4 reads org.a11y.Status
// IsEnabled once, at start-up; and on X11, where the bus launcher names the
// accessibility bus on the root window, Qt connects to it at start-up but its
// bridge misses the news. A screen reader started later would never see the
// program: this watches the property and brings Qt's bridge up when it turns on.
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

// Starts the watch, if there is a session bus; for the application's life.
void watch_accessibility_status();

// Brings the bridge up if it is not: tells it, if Qt is connected to the
// accessibility bus already; else, on Qt 6.4, runs Qt's own start-up check.
void recheck_accessibility_status();

} // namespace ruxamo
