// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What screen readers see of the program beyond Qt's defaults: the fields'
// text interface, the message boxes as alerts, and a bridge that comes up when
// a screen reader starts after the program.
#pragma once

namespace ruxamo {

// Call once the QApplication exists: a factory installed earlier loses to Qt's.
void install_accessibility();

} // namespace ruxamo
