// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The frame rule: the stored frame at text height 13, the client and controls
// scaled by another, the system's decoration its own.
#include "platform/frame.h"

#include <gtest/gtest.h>

namespace {

using namespace ruxamo::platform;

// A form's stored frame: 522 x 242 at 73, 48.
constexpr rect stored{73, 48, 522, 242};

// A window manager's frame with a 28-pixel title bar and a menu bar one line
// of text high; a Win32 frame at 96 and at 120 dpi.
constexpr decoration wm_at_13{4, 28, 4, 4, 20};
constexpr decoration win_96{8, 51, 8, 8, 0};
constexpr decoration win_120{9, 63, 9, 9, 0};

TEST(FrameRule, AtTheDesignHeightTheStoredFrameStandsWhateverTheSystemDraws) {
    for (const decoration& d : {decoration{}, wm_at_13, win_96, win_120}) {
        const fitted_frame f = fit_frame(design_text_height, d, d, stored);
        EXPECT_EQ(f.outer, stored);
        EXPECT_EQ(f.client.width, 522 - d.left - d.right);
        EXPECT_EQ(f.client.height, 242 - d.top - d.bottom - d.menu_bar);
    }
}

TEST(FrameRule, TheClientScalesByTextHeightAndTheDecorationIsTheSystems) {
    struct row {
        int text_height;
        decoration design, now;
        fitted_frame expected;
    };
    const row rows[] = {
        // Noto Sans (15): the menu bar grows with the text, the frame does not.
        {15, wm_at_13, {4, 28, 4, 4, 22}, {{593, 219}, {73, 48, 601, 273}}},
        // Liberation Sans (12): everything but the decoration shrinks.
        {12, wm_at_13, {4, 28, 4, 4, 19}, {{474, 175}, {73, 48, 482, 226}}},
        // A 120-dpi font (16) in a frame drawn with 120-dpi metrics.
        {16, win_96, win_120, {{623, 225}, {73, 48, 641, 297}}},
        // Text height 13 on a system whose frame is drawn larger than the
        // stored one's: the client keeps its size, the frame grows around it.
        {13, win_96, win_120, {{506, 183}, {73, 48, 524, 255}}},
        // A frame of 6 device pixels at a scale of 1.5: 4 window pixels.
        {13, {4, 4, 4, 4, 0}, {6 / 1.5, 6 / 1.5, 6 / 1.5, 6 / 1.5, 0}, {{514, 234}, stored}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text_height);
        const fitted_frame f = fit_frame(r.text_height, r.design, r.now, stored);
        EXPECT_EQ(f.client, r.expected.client);
        EXPECT_EQ(f.outer, r.expected.outer);
    }
}

TEST(DesignUnits, AFontOfTextHeight13At96Dpi) {
    EXPECT_STREQ(font_name, "MS Sans Serif");
    EXPECT_EQ(font_points, 8);
    EXPECT_EQ(design_text_height, 13);
    EXPECT_EQ(design_dpi, 96);
    // Halves away from zero, both ways.
    EXPECT_EQ(scale_design(21, 16, 13), 26);
    EXPECT_EQ(scale_design(13, 15, 26), 8);
    EXPECT_EQ(scale_design(-13, 15, 26), -8);
}

TEST(FrameRule, AnotherStoredFrameKeepsItsPlace) {
    const fitted_frame f = fit_frame(26, decoration{}, decoration{}, {10, 20, 100, 50});
    EXPECT_EQ(f.outer, (rect{10, 20, 200, 100}));
}

TEST(FrameRule, ControlsScaleAndLabelsFitTheirText) {
    struct row {
        control_kind kind;
        rect design;
        int text_height, text_width;
        rect expected;
    };
    const row rows[] = {
        {control_kind::edit, {100, 20, 121, 21}, 13, 0, {100, 20, 121, 21}},
        {control_kind::edit, {100, 20, 121, 21}, 16, 0, {123, 25, 149, 26}},
        {control_kind::button, {384, 16, 89, 65}, 12, 500, {354, 15, 82, 60}},
        // A label is widened to its text, never narrowed below its scaled width.
        {control_kind::label, {20, 25, 45, 13}, 13, 52, {20, 25, 52, 13}},
        {control_kind::label, {20, 25, 45, 13}, 16, 40, {25, 31, 55, 16}},
        {control_kind::label, {20, 145, 63, 13}, 15, 80, {23, 167, 80, 15}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.design.width);
        EXPECT_EQ(place_control(r.kind, r.design, r.text_height, r.text_width), r.expected);
    }
}

} // namespace
