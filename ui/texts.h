// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Every text the window and its boxes show or say, in UTF-8. Multi-line texts
// break lines with line_break.
#pragma once

#include "ui/layout.h"

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace ruxamo::ui {

// The program's line break: line feed, then carriage return.
inline constexpr char line_break[] = "\n\r";

inline constexpr char info_title[] = "Information";
inline constexpr char ok_text[] = "OK";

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

// What the error report says: the fault's text and a period.
//   arith_fault(division_by_zero) -> "Division flottante par zéro."
//   arith_fault(overflow)         -> "Débordement flottant."
//   arith_fault(invalid_operation)-> "Opération flottante incorrecte."
//   any other exception           -> its what() and a period
std::string fault_text(const std::exception& fault);

// A text without its Alt marker: "Montant TT&C" -> "Montant TTC", "&&" -> "&".
std::string without_mnemonic(std::string_view text);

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

// The application's title, on error boxes: the program file's name without its
// folder ("/" or "\"), cut at its first ".", its first letter as found and the
// rest in lower case (ASCII letters):
//   "/usr/bin/ruxamo" -> "ruxamo", "C:\\x\\RUXAMO.EXE" -> "Ruxamo",
//   "ui_Tests.run.sh" -> "ui_tests"
std::string application_title(std::string_view program_file);

} // namespace ruxamo::ui
