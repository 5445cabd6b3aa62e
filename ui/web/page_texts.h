// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What only the page has: a browser draws no title bar and no frame, and a
// program that has ended leaves its tab open.
#pragma once

#include "ui/layout.h"

namespace ruxamo::ui::web {

// The client area below the menu bar: the frame less the usual 4-pixel
// borders, 28-pixel title bar and 20-pixel menu bar, in design pixels.
inline constexpr rect client_area{0, 0, frame.width - 2 * 4, frame.height - 2 * 4 - 28 - 20};

// The name the error report's title is made from, as a program file's.
inline constexpr char program_file[] = "ruxamo.wasm";

inline constexpr char menu_bar_name[] = "Menu principal";
inline constexpr char program_over[] = "Le programme RUXAMO est terminé.";
inline constexpr char start_again[] = "Relancer le programme";

} // namespace ruxamo::ui::web
