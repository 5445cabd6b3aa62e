// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The frame a window shows around its client: what the window manager draws,
// or Qt's own decorations without their shadow.
#pragma once

#include <QMargins>

class QPlatformWindow;

namespace ruxamo {

// In the platform's pixels. Qt's platform frame margins count the shadow that
// its GNOME-style Wayland decorations (Qt 6.8 on) draw outside the frame;
// compositors leave that shadow out of the window (xdg-shell's window
// geometry), and so does this.
QMargins visible_frame(const QPlatformWindow& window);

} // namespace ruxamo
