// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The frame rule of every form, whatever the toolkit. A form's stored outer
// frame describes the screen: its place is kept, and at the design text height its
// size too. The client area below the menu bar and every control's place and
// size scale by the real text height / 13; a label is at least as wide as its
// text. What the system draws around the client (borders, title bar, menu
// bar) is its own: the caller says what it draws, and nothing here knows how.
#pragma once

#include "platform/design.h"

namespace ruxamo::platform {

// What surrounds the client area below the menu bar, in the window's pixels
// (fractions allowed, for systems that scale by a fraction): the frame's
// borders and title bar, and the menu bar above the client.
struct decoration {
    double left = 0, top = 0, right = 0, bottom = 0;
    double menu_bar = 0;
    friend constexpr bool operator==(const decoration&, const decoration&) = default;
};

struct extent {
    int width, height;
    friend constexpr bool operator==(const extent&, const extent&) = default;
};

struct fitted_frame {
    // The client area below the menu bar.
    extent client;
    // The outer frame: the stored place, and the client with `now` around it.
    rect outer;
    friend constexpr bool operator==(const fitted_frame&, const fitted_frame&) = default;
};

// The window for a font of `text_height`: `design` is what surrounded the
// client where the stored frame was drawn (the system's decoration at the
// design DPI and text height), `now` what surrounds it where the window is.
// fit_frame(13, d, d, stored) gives `stored` whatever `d` is.
fitted_frame fit_frame(int text_height, const decoration& design, const decoration& now,
                       const rect& stored);

// A control's place and size for a font of `text_height`; a label is then
// widened to `text_width`, the width its text needs, if that is more.
rect place_control(control_kind kind, const rect& design, int text_height, int text_width = 0);

} // namespace ruxamo::platform
