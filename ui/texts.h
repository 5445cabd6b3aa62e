// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Every text the window and its boxes show or say, in UTF-8. Multi-line texts
// break lines with line_break.
#pragma once

#include "platform/texts.h"
#include "ui/layout.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ruxamo::ui {

// The program's line break: line feed, then carriage return.
inline constexpr char line_break[] = "\n\r";

// The layer's own texts, which this window's use.
using platform::info_title;
using platform::without_mnemonic;

// The solver's refusals.
inline constexpr char too_few_text[] = "Renseigner DEUX valeurs...";
inline constexpr char too_many_text[] = "Renseigner DEUX valeurs seulement...";
inline constexpr char ttc_text[] = "Le montant TTC doit être supérieur au montant de la TVA...";

// "Merci d'utiliser le programme RUXAMO." / "A bientôt."
const std::string& farewell_text();
// Three paragraphs, the last after an empty line.
const std::string& usage_text();
// "Programme RUXAMO" / "Version 2.20" / the author's line.
const std::string& about_text();

// A field's name for screen readers, its label's text: field::tva -> "TVA (%)".
std::string field_name(field f);
// The reset buttons all show "<-Rà0"; screen readers tell them apart:
//   field::hta -> "Remettre à zéro : Hors-taxe", "Vide le champ Hors-taxe"
std::string reset_button_name(field f);
std::string reset_button_description(field f);

// Said after a successful calculation, the focus left where it is:
//   "Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60"
std::string results_read_out(const std::array<std::string, 4>& texts);
// Said after a reset: field::hta -> "Hors-taxe vidé"
std::string reset_read_out(field f);

// The refusal of a field that does not read as a number; `position` is 1-based,
// one past the end when a digit is missing (the spaces inside « » and before
// ":" are no-break spaces, U+00A0):
//   (field::hta, "19,6", 3) -> "Valeur illisible dans « Hors-taxe » : le caractère
//       « , » en position 3 n'est pas admis." line_break "Le séparateur décimal est
//       le point « . »."
std::string unreadable_message(field f, std::string_view text, std::size_t position);

} // namespace ruxamo::ui
