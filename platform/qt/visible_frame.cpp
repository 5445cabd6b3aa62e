// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/visible_frame.h"

#include <qpa/qplatformwindow.h>
// Only Qt's private Wayland client tells the shadow from the frame. Built
// where it is installed and Qt's decorations have shadows; elsewhere the
// platform's margins are the frame.
#ifdef RUXAMO_QT_WAYLAND_SHADOWS
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#endif

namespace ruxamo {

QMargins visible_frame(const QPlatformWindow& window) {
#ifdef RUXAMO_QT_WAYLAND_SHADOWS
    using QtWaylandClient::QWaylandAbstractDecoration;
    // None where the compositor draws the frame: Qt's margins are then that frame.
    if (const auto* wayland = dynamic_cast<const QtWaylandClient::QWaylandWindow*>(&window))
        if (const QWaylandAbstractDecoration* decoration = wayland->decoration())
            return decoration->margins(QWaylandAbstractDecoration::ShadowsExcluded);
#endif
    return window.frameMargins();
}

} // namespace ruxamo
