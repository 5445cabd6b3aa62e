// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/accessibility_status.h"

#include <QCoreApplication>
#include <QDBusConnection>

// Written against Qt 6.4's private bridge, whose insides change between versions;
// with any other Qt the program is left to Qt's own handling.
#define RUXAMO_QT_6_4_BRIDGE (QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4)
#if RUXAMO_QT_6_4_BRIDGE
#include <QAccessible>
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>
#endif

namespace ruxamo {

#if RUXAMO_QT_6_4_BRIDGE
namespace {

// Qt's bridge keeps the object that reads the status to itself. An explicit
// instantiation may name a private member: this one hands it out.
using status_reader_member = DBusConnection* QSpiAccessibleBridge::*;
status_reader_member status_reader();
template <status_reader_member member>
struct expose_status_reader {
    friend status_reader_member status_reader() { return member; }
};
template struct expose_status_reader<&QSpiAccessibleBridge::dbusConnection>;

void bring_bridge_up() {
    if (QAccessible::isActive()) return;
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    auto* bridge =
        integration ? dynamic_cast<QSpiAccessibleBridge*>(integration->accessibility()) : nullptr;
    if (!bridge) return;
    if (bridge->dBusConnection().isConnected()) {
        // Connected at start-up to the bus named on the X root window: Qt said
        // "on" before its bridge listened, and sees no change now.
        QMetaObject::invokeMethod(
            bridge, [bridge]() noexcept { bridge->enabledChanged(true); }, Qt::QueuedConnection);
        return;
    }
    // Qt's own start-up check; it connects and registers asynchronously.
    QMetaObject::invokeMethod(bridge->*status_reader(), "serviceRegistered", Qt::QueuedConnection);
}

} // namespace
#endif

a11y_bus_properties::a11y_bus_properties(const QDBusConnection& bus, QObject* parent)
    : QDBusAbstractInterface(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                             "org.freedesktop.DBus.Properties", bus, parent) {}

void watch_accessibility_status() {
#if RUXAMO_QT_6_4_BRIDGE
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* properties = new a11y_bus_properties(bus, QCoreApplication::instance());
    QObject::connect(properties, &a11y_bus_properties::PropertiesChanged, properties,
                     [](const QString& interface_name, const QVariantMap& changed) noexcept {
                         if (interface_name != QLatin1String("org.a11y.Status")) return;
                         if (changed.value(QStringLiteral("IsEnabled")).toBool() ||
                             changed.value(QStringLiteral("ScreenReaderEnabled")).toBool())
                             bring_bridge_up();
                     });
#endif
}

} // namespace ruxamo
