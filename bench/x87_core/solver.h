// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core as it was on the x87 unit's long double, kept for the benchmark only.
// The two-of-four solver behind "C&alculer": from any two of HT, rate, VAT
// amount and TTC, the other two.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace ruxamo::x87 {

// Overwritten by every calculate; the rate is held as a fraction.
extern long double val_hta, val_tva, val_mtv, val_ttc;

// The refusals; the window assigns them at start-up.
extern std::string msg_too_few, msg_too_many, msg_ttc;

// A field whose text is not a number: its index (0 HT, 1 rate, 2 VAT amount,
// 3 TTC) and the 1-based place of its first bad character, one past the end
// when a digit is missing. The window words the refusal.
struct unreadable {
    int field;
    std::size_t position;
    friend bool operator==(const unreadable&, const unreadable&) = default;
};

// The four texts for HT, rate (in percent), VAT amount and TTC, the message to
// show, or the field that cannot be read.
using outcome = std::variant<std::array<std::string, 4>, std::string, unreadable>;

// calculate("100", "19.6", "", "")   -> {"          100.00", "           19.60",
//                                        "           19.60", "          119.60"}
// calculate("100", "", "", "")       -> msg_too_few
// calculate("", "", "20", "20")      -> msg_ttc
// calculate("19,6", "100", "", "")   -> unreadable{0, 3}
// calculate("1e", "100", "", "")     -> unreadable{0, 3}
// calculate("", "-100", "", "50")    throws arith_fault(division_by_zero)
outcome calculate(std::string_view hta, std::string_view tva, std::string_view mtv,
                  std::string_view ttc);

} // namespace ruxamo::x87
