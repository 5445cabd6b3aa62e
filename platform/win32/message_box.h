// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The program's message boxes: the system's own, one "OK", modal to the main
// window, centred on the screen; the focus goes back where it was afterwards.
#pragma once

#include <string_view>

namespace ruxamo {

// The information box, titled "Information", with the information icon. `text`
// is UTF-8 and breaks lines with LF+CR, which the system box shows as one.
void show_info(std::string_view text);

// An error box with the error icon and the given title.
void show_error(std::string_view title, std::string_view text);

} // namespace ruxamo
