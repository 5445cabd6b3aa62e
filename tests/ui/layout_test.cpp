// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The window's data as every front end reads it: frame, controls, Tab order, menu.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ruxamo::ui;

// Checks the window's data twice: against literal copies, then for the relations between its parts
// that a front end relies on. The copies cover the frame, caption, controls and menu, so a changed
// text or pixel has to be changed here too. The relational tests walk `controls`, `fields` and
// `menu` instead, following ids through control_of(). None of the tests changes the data, so they
// can run in any order.
TEST(Layout, FrameAndCaption) {
    EXPECT_EQ(frame, (rect{73, 48, 522, 242}));
    EXPECT_STREQ(caption, "Programme RUXAMO");
}

struct expected_control {
    const char* name;
    control_kind kind;
    rect place;
    const char* text;
    int tab;
};

TEST(Layout, ControlsInDeclarationOrder) {
    const expected_control expected[] = {
        {"lbl_hta", control_kind::label, {20, 25, 45, 13}, "&Hors-taxe", no_tab},
        {"txt_hta", control_kind::edit, {100, 20, 121, 21}, "", 0},
        {"lbl_tva", control_kind::label, {20, 65, 38, 13}, "&TVA (%)", no_tab},
        {"txt_tva", control_kind::edit, {100, 60, 121, 21}, "", 1},
        {"lbl_mtv", control_kind::label, {20, 105, 63, 13}, "&Montant TVA", no_tab},
        {"txt_mtv", control_kind::edit, {100, 100, 121, 21}, "", 2},
        {"lbl_ttc", control_kind::label, {20, 145, 63, 13}, "Montant TT&C", no_tab},
        {"txt_ttc", control_kind::edit, {100, 140, 121, 21}, "", 3},
        {"cmd_cal", control_kind::button, {384, 16, 89, 65}, "C&alculer", 4},
        {"cmd_hta", control_kind::button, {240, 18, 75, 25}, "<-Rà0", 5},
        {"cmd_tva", control_kind::button, {240, 58, 75, 25}, "<-Rà0", 6},
        {"cmd_mtv", control_kind::button, {240, 98, 75, 25}, "<-Rà0", 7},
        {"cmd_ttc", control_kind::button, {240, 138, 75, 25}, "<-Rà0", 8},
        {"cmd_end", control_kind::button, {384, 96, 89, 65}, "&Fin", 9},
    };
    // Has to stop the test on a mismatch: the loop below runs to controls.size() and would read
    // past the end of `expected` if the data had grown.
    ASSERT_EQ(std::size(expected), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const control& c = controls[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, expected[i].name);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.place, expected[i].place);
        EXPECT_STREQ(c.text, expected[i].text);
        EXPECT_EQ(c.tab, expected[i].tab);
        // Ids follow the order: a native front end finds a control by its id.
        EXPECT_EQ(&control_of(c.id), &c);
    }
}

// Native z-order is creation order: Tab order and a label's "next control"
// come from it, so the data must already be in Tab order with each label
// straight before its field.
TEST(Layout, DeclarationOrderIsTabOrder) {
    int next_tab = 0;
    for (const control& c : controls) {
        if (c.tab != no_tab) {
            // The counter moves on at tab stops alone, so the stops must read 0, 1, 2 and so on
            // without gap or repeat, wherever labels stand between them.
            EXPECT_EQ(c.tab, next_tab++) << c.name;
        }
    }
    for (field f : fields) {
        const control& label = control_of(field_label(f));
        const control& edit = control_of(field_control(f));
        EXPECT_EQ(label.kind, control_kind::label);
        EXPECT_EQ(edit.kind, control_kind::edit);
        // Compares addresses, not contents: the field must be the very next element after its
        // label.
        EXPECT_EQ(&label + 1, &edit) << label.name;
        // Its reset button stands on the same row.
        const rect reset = control_of(reset_button(f)).place;
        // Compares middles, since button and field differ in height: in the first row 18 + 25 / 2
        // and 20 + 21 / 2 both give 30, the halves rounded down.
        EXPECT_EQ(reset.top + reset.height / 2, edit.place.top + edit.place.height / 2);
    }
}

TEST(Layout, MenuInOrder) {
    std::vector<std::string> seen;
    for (const pull_down& p : menu) {
        // Flattens the two levels into one list. Items get two leading spaces, so an item that
        // became a pull-down, or moved to another one, shows as a difference.
        seen.push_back(std::string(p.name) + " " + p.text);
        for (const menu_item& i : p.items)
            seen.push_back(std::string("  ") + i.name + " " + i.text);
    }
    const std::vector<std::string> expected = {
        "pdn_file &Fichier",
        "  mnu_quit &Quitter",
        "pdn_tools &Outils",
        "  mnu_calc Calculatrice de Windows",
        "pdn_hlp &?",
        "  mnu_quick &Utilisation",
        "  mnu_hpg Page de l'auteur",
        "  mnu_tva Page du programme",
        "  mnu_msg Message à l'auteur",
        "  mnu_abt &A propos",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_STREQ(menu_name, "mmnu_ruxamo");
}

TEST(Layout, MenuIdsAreDistinctFromControlIds) {
    std::vector<int> ids;
    for (const control& c : controls) ids.push_back(static_cast<int>(c.id));
    for (const pull_down& p : menu)
        for (const menu_item& i : p.items) ids.push_back(static_cast<int>(i.id));
    // Sorting brings equal ids side by side, so adjacent_find reaches the end exactly when no id
    // occurs twice, among controls, among menu items or across both.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

} // namespace
