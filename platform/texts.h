// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The texts every program on this layer shows, whatever its window: the
// runtime's fault texts, the title of an application and of its boxes, and the
// "&" that marks a control's Alt letter. UTF-8.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace ruxamo::platform {

// The information box's title and its one button.
inline constexpr char info_title[] = "Information";
inline constexpr char ok_text[] = "OK";

// What the default error report says: the fault's text and a period.
//   arith_fault(division_by_zero) -> "Division flottante par zéro."
//   arith_fault(overflow)         -> "Débordement flottant."
//   arith_fault(invalid_operation)-> "Opération flottante incorrecte."
//   any other exception           -> its what() and a period
std::string fault_text(const std::exception& fault);

// The application's title, on error boxes: the program file's name without its
// folder ("/" or "\"), cut at its first ".", its first letter as found and the
// rest in lower case (ASCII letters and Latin-1's):
//   "/usr/bin/ruxamo" -> "ruxamo", "C:\\x\\RUXAMO.EXE" -> "Ruxamo",
//   "ui_Tests.run.sh" -> "ui_tests"
std::string application_title(std::string_view program_file);

// A control's or menu's text read for its Alt letter. The first "&" followed
// by a character marks that character; "&&" stands for a plain "&"; a last
// lone "&" is kept as it is. `before`, `letter` and `after` spell `plain`.
//   "Montant TT&C" -> plain "Montant TTC", letter "C", key "c"
//   "R&&D &été"    -> plain "R&D été", before "R&D ", letter "é", key "é"
//   "<-Rà0"        -> plain "<-Rà0", no letter
struct mnemonic {
    std::string plain;
    std::string before, letter, after;
    // The letter as the Alt key press compares it: lower case (ASCII and
    // Latin-1 letters), "" when the text marks none.
    std::string key;
};
mnemonic read_mnemonic(std::string_view text);

// Length of the UTF-8 sequence that starts `text`: 1 for an ASCII byte, 0 when
// it starts no valid sequence (or `text` is empty).
std::size_t utf8_length(std::string_view text);

// The text as shown, without its marker: "Montant TT&C" -> "Montant TTC".
std::string without_mnemonic(std::string_view text);

} // namespace ruxamo::platform
