// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Spoken messages that change nothing on screen and leave the focus where it
// is: the screen reader is told that a notification holding the text appeared.
#pragma once

#include <QString>

namespace ruxamo {

void announce(const QString& text);

} // namespace ruxamo
