// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/accessibility_status.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Qt 6.4 reads the status once; reaching its status reader takes its private
// bridge's layout, so that part is built for Qt 6.4 only.
#define RUXAMO_QT_6_4_BRIDGE (QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4)
#if RUXAMO_QT_6_4_BRIDGE
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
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

} // namespace
#endif

a11y_bus_properties::a11y_bus_properties(const QDBusConnection& bus, QObject* parent)
    : QDBusAbstractInterface(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                             "org.freedesktop.DBus.Properties", bus, parent) {}

void recheck_accessibility_status() {
    if (QAccessible::isActive()) return;
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = integration ? integration->accessibility() : nullptr;
    auto* bridge = dynamic_cast<QObject*>(accessibility);
    if (!bridge) return;
    // On X11 Qt connects at start-up to the bus named on the root window, and
    // says "on" before its bridge listens: the status turning on then changes
    // nothing in Qt's eyes. Its bridge is told once more, through its public slot.
    if (QDBusConnection(QStringLiteral("a11y")).isConnected()) {
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection,
                                  Q_ARG(bool, true));
        return;
    }
#if RUXAMO_QT_6_4_BRIDGE
    // Qt's own start-up check; it connects and registers asynchronously.
    if (auto* spi_bridge = dynamic_cast<QSpiAccessibleBridge*>(accessibility))
        QMetaObject::invokeMethod(spi_bridge->*status_reader(), "serviceRegistered",
                                  Qt::QueuedConnection);
#endif
}

void watch_accessibility_status() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* properties = new a11y_bus_properties(bus, QCoreApplication::instance());
    QObject::connect(properties, &a11y_bus_properties::PropertiesChanged, properties,
                     [](const QString& interface_name, const QVariantMap& changed) {
                         if (interface_name != QLatin1String("org.a11y.Status")) return;
                         if (changed.value(QStringLiteral("IsEnabled")).toBool() ||
                             changed.value(QStringLiteral("ScreenReaderEnabled")).toBool())
                             recheck_accessibility_status();
                     });
}

} // namespace ruxamo
