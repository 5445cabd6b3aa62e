// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What a form's stored layout is written in, for every toolkit: 96-dpi pixels
// for the form's font, "MS Sans Serif" 8 pt, whose text height is 13. A form
// scales places and sizes by its real text height / 13.
#pragma once

namespace ruxamo::platform {

inline constexpr int design_dpi = 96;
inline constexpr int design_text_height = 13;
inline constexpr char font_name[] = "MS Sans Serif";
inline constexpr int font_points = 8;

// Scales a design value by num / den, rounded to nearest, halves away from
// zero: scale_design(21, 16, 13) -> 26. Every front end scales with this one.
constexpr int scale_design(int value, int num, int den) {
    const long long scaled = static_cast<long long>(value) * num;
    return static_cast<int>((scaled >= 0 ? scaled + den / 2 : scaled - den / 2) / den);
}

struct rect {
    int left, top, width, height;
    friend constexpr bool operator==(const rect&, const rect&) = default;
};

// The application's icon, by the resource name every toolkit looks it up by.
inline constexpr char main_icon[] = "MAINICON";

// The kinds of control a form is made of.
enum class control_kind { label, edit, button };

} // namespace ruxamo::platform
