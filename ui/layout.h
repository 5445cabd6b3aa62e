// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window as data, for every front end: its frame, its fourteen
// controls and its menu, in the form's design units (96-dpi pixels for a text
// height of 13). Texts are UTF-8 and keep their "&"; ids are numbers, usable
// as native control ids.
#pragma once

#include "platform/design.h"

#include <array>
#include <span>

namespace ruxamo::ui {

using platform::control_kind;
using platform::design_text_height;
using platform::rect;
using platform::scale_design;

inline constexpr char form_name[] = "frm_tva";
inline constexpr char caption[] = "Programme RUXAMO";
// The outer frame on the screen, title bar, menu bar and borders included. It
// describes the screen, not the text: it is not scaled.
inline constexpr rect frame{73, 48, 522, 242};

enum class control_id : int {
    lbl_hta = 101,
    txt_hta,
    lbl_tva,
    txt_tva,
    lbl_mtv,
    txt_mtv,
    lbl_ttc,
    txt_ttc,
    cmd_cal,
    cmd_hta,
    cmd_tva,
    cmd_mtv,
    cmd_ttc,
    cmd_end,
};

inline constexpr int no_tab = -1;

struct control {
    control_id id;
    control_kind kind;
    const char* name;
    rect place;       // in the client area below the menu bar
    const char* text; // its "&" marks the Alt letter
    int tab;          // place in the Tab order, or no_tab
};

// Declaration order, which is also the Tab order with each label just before
// its field: created in this order, native z-order gives both.
// clang-format off
inline constexpr std::array<control, 14> controls{{
    {control_id::lbl_hta, control_kind::label, "lbl_hta", {20, 25, 45, 13}, "&Hors-taxe", no_tab},
    {control_id::txt_hta, control_kind::edit, "txt_hta", {100, 20, 121, 21}, "", 0},
    {control_id::lbl_tva, control_kind::label, "lbl_tva", {20, 65, 38, 13}, "&TVA (%)", no_tab},
    {control_id::txt_tva, control_kind::edit, "txt_tva", {100, 60, 121, 21}, "", 1},
    {control_id::lbl_mtv, control_kind::label, "lbl_mtv", {20, 105, 63, 13}, "&Montant TVA", no_tab},
    {control_id::txt_mtv, control_kind::edit, "txt_mtv", {100, 100, 121, 21}, "", 2},
    {control_id::lbl_ttc, control_kind::label, "lbl_ttc", {20, 145, 63, 13}, "Montant TT&C", no_tab},
    {control_id::txt_ttc, control_kind::edit, "txt_ttc", {100, 140, 121, 21}, "", 3},
    {control_id::cmd_cal, control_kind::button, "cmd_cal", {384, 16, 89, 65}, "C&alculer", 4},
    {control_id::cmd_hta, control_kind::button, "cmd_hta", {240, 18, 75, 25}, "<-Rà0", 5},
    {control_id::cmd_tva, control_kind::button, "cmd_tva", {240, 58, 75, 25}, "<-Rà0", 6},
    {control_id::cmd_mtv, control_kind::button, "cmd_mtv", {240, 98, 75, 25}, "<-Rà0", 7},
    {control_id::cmd_ttc, control_kind::button, "cmd_ttc", {240, 138, 75, 25}, "<-Rà0", 8},
    {control_id::cmd_end, control_kind::button, "cmd_end", {384, 96, 89, 65}, "&Fin", 9},
}};
// clang-format on

// "&Fin" and "&Fichier" both mark F; Alt+F opens the menu, so the button shows
// its F but takes no Alt letter.
inline constexpr control_id alt_letter_left_to_menu = control_id::cmd_end;

constexpr const control& control_of(control_id id) {
    return controls[static_cast<int>(id) - static_cast<int>(control_id::lbl_hta)];
}

// The four amounts, in the order they are read and written.
enum class field { hta, tva, mtv, ttc };
inline constexpr std::array<field, 4> fields{field::hta, field::tva, field::mtv, field::ttc};

constexpr control_id field_control(field f) {
    return static_cast<control_id>(static_cast<int>(control_id::txt_hta) + 2 * static_cast<int>(f));
}
constexpr control_id field_label(field f) {
    return static_cast<control_id>(static_cast<int>(control_id::lbl_hta) + 2 * static_cast<int>(f));
}
// The "<-Rà0" button that empties the field.
constexpr control_id reset_button(field f) {
    return static_cast<control_id>(static_cast<int>(control_id::cmd_hta) + static_cast<int>(f));
}

enum class menu_id : int {
    mnu_quit = 201,
    mnu_calc,
    mnu_quick,
    mnu_hpg,
    mnu_tva,
    mnu_msg,
    mnu_abt
};

struct menu_item {
    menu_id id;
    const char* name;
    const char* text; // no "&": no marked letter; items have no shortcut keys
};

struct pull_down {
    const char* name;
    const char* text;
    std::span<const menu_item> items;
};

inline constexpr char menu_name[] = "mmnu_ruxamo";

namespace detail {
inline constexpr menu_item file_items[]{{menu_id::mnu_quit, "mnu_quit", "&Quitter"}};
inline constexpr menu_item tools_items[]{
    {menu_id::mnu_calc, "mnu_calc", "Calculatrice de Windows"}};
inline constexpr menu_item help_items[]{
    {menu_id::mnu_quick, "mnu_quick", "&Utilisation"},
    {menu_id::mnu_hpg, "mnu_hpg", "Page de l'auteur"},
    {menu_id::mnu_tva, "mnu_tva", "Page du programme"},
    {menu_id::mnu_msg, "mnu_msg", "Message à l'auteur"},
    {menu_id::mnu_abt, "mnu_abt", "&A propos"},
};
} // namespace detail

// The menu bar's pull-downs, left to right, each with its items in order.
inline constexpr std::array<pull_down, 3> menu{{
    {"pdn_file", "&Fichier", detail::file_items},
    {"pdn_tools", "&Outils", detail::tools_items},
    {"pdn_hlp", "&?", detail::help_items},
}};

} // namespace ruxamo::ui
