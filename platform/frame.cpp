// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/frame.h"

#include <algorithm>
#include <cmath>

namespace ruxamo::platform {

namespace {

// Halves away from zero, as scale_design.
int round_half_away(double value) { return static_cast<int>(std::round(value)); }

} // namespace

fitted_frame fit_frame(int text_height, const decoration& design, const decoration& now,
                       const rect& stored) {
    // The cast keeps the fraction: in integers 16 / 13 would give 1.
    const double scale = static_cast<double>(text_height) / design_text_height;
    const double width = stored.width - design.left - design.right;
    const double height = stored.height - design.top - design.bottom - design.menu_bar;
    // Rounding waits until borders are removed and the scale applied: at text height 16, a stored
    // width of 320 with borders of 4 gives 312 * 16 / 13 = 384.
    const extent client{round_half_away(width * scale), round_half_away(height * scale)};
    // Opposite borders are summed before rounding, so 1.5 and 1.5 add 3, not 4.
    return {client,
            {stored.left, stored.top, client.width + round_half_away(now.left + now.right),
             client.height + round_half_away(now.top + now.bottom + now.menu_bar)}};
}

rect place_control(control_kind kind, const rect& design, int text_height, int text_width) {
    auto s = [text_height](int v) { return scale_design(v, text_height, design_text_height); };
    // Place and size round separately: at text height 16, left 2 and width 2 end at 4, though 4
    // itself scales to 5.
    const int width = s(design.width);
    return {s(design.left), s(design.top),
            kind == control_kind::label ? std::max(width, text_width) : width, s(design.height)};
}

} // namespace ruxamo::platform
