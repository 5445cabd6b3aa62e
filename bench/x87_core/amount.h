// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core as it was on the x87 unit's long double, kept for the benchmark only.
// Field text <-> extended value. "." is the decimal point whatever the locale;
// there is no digit grouping either way.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace ruxamo::x87 {

// Every amount is the x87 80-bit extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

struct amount_reading {
    long double value;   // the value parse_amount returns for this text
    std::size_t bad_pos; // 0 when well formed, else the 1-based position of the first character
                         // that is not (length + 1 when reading ran off the end)
};

// Reads a field text:
//   read_amount("   12.5")  -> {12.5, 0}      leading spaces only (not tabs)
//   read_amount("-0")       -> {-0.0, 0}      negative zero, which is "not given"
//   read_amount(".")        -> {0, 0}         a lone point is a well-formed zero
//   read_amount("1.5E-1")   -> {15 / 100, 0}  one division by an exact power of ten
//   read_amount("")         -> {0, 1}         ran off the end
//   read_amount("19,6")     -> {19, 3}        malformed: the digits read so far,
//   read_amount("-5x")      -> {5, 3}           with neither sign nor exponent
//   read_amount("1.5e")     -> {15, 5}
//   read_amount("e5")       -> {0, 1}         a mantissa needs a digit or the point
//   read_amount("1e-9999")  -> {0, 0}         |exponent| >= 5120: a zero ...
//   read_amount("1e5000")   throws arith_fault(overflow)  ... unless it would grow
long double parse_amount(std::string_view text); // == read_amount(text).value
amount_reading read_amount(std::string_view text);

// Two decimals, right-justified to 16 characters, never cut, never throws:
//   format_amount(0)        -> "            0.00"
//   format_amount(-0.004)   -> "           -0.00"
//   format_amount(9.999)    -> "           10.00"
//   format_amount(1.005L)   -> "            1.01"  half up on the 18-digit decimal string
//   format_amount(1e15L)    -> "1000000000000000.00"          16 integer digits, 19 characters
//   format_amount(1.2e38L)  -> " 1.2000000E+0038"             from 2^120 on: scientific
//   format_amount(inf)      -> "            +Inf"
std::string format_amount(long double value);

} // namespace ruxamo::x87
