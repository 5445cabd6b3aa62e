// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What the window's commands do, short of the toolkit's wiring: each handler of
// a front end reads its fields, calls one of these and shows what comes back.
#pragma once

#include "ui/layout.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace ruxamo::ui {

// FormCreate: the solver's refusals get their texts.
void form_create();

// "C&alculer" on the four fields' texts, HT first.
struct results {
    std::array<std::string, 4> texts; // for the four fields, in order
    std::string read_out;             // for screen readers
};
using calculation = std::variant<results, std::string /* for show_info */>;
// calculate_fields("100", "19.6", "", "") -> results{{"          100.00", ...,
//     "          119.60"}, "Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC
//     119.60"}
// calculate_fields("100", "", "", "")     -> "Renseigner DEUX valeurs..."
// calculate_fields("", "-100", "", "50")  throws arith_fault(division_by_zero): no
//     field changes, the error report shows platform::fault_text
calculation calculate_fields(std::string_view hta, std::string_view tva, std::string_view mtv,
                             std::string_view ttc);

// A "<-Rà0" button: its field becomes empty, nothing else changes, and screen
// readers hear what returns: field::mtv -> "Montant TVA vidé".
std::string reset_field(field f);

// Every way out ("&Fin", "&Quitter", closing the window) shows farewell_text in
// the information box, then ends the process with this status.
inline constexpr int exit_status = 1;

} // namespace ruxamo::ui
