// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/amount.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

using ruxamo::format_amount;

struct format_case {
    const char* name;
    long double value;
    std::string text;
};
void PrintTo(const format_case& c, std::ostream* os) { *os << c.name; }

class FormatAmount : public testing::TestWithParam<format_case> {};

TEST_P(FormatAmount, Text) { EXPECT_EQ(format_amount(GetParam().value), GetParam().text); }

const long double two_to_120 = std::ldexp(1.0L, 120);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatAmount,
    testing::Values(
        format_case{"zero", 0.0L, "            0.00"},
        format_case{"hundred", 100.0L, "          100.00"},
        format_case{"negative", -12.5L, "          -12.50"},
        format_case{"negative_rounding_to_zero", -0.004L, "           -0.00"},
        format_case{"negative_zero", -0.0L, "           -0.00"},
        format_case{"carry_into_lead_digit", 9.999L, "           10.00"},
        format_case{"carry_through_tens", 99.995L, "          100.00"},
        format_case{"exact_tie_rounds_up", 0.125L, "            0.13"},
        // Just below the tie in binary, on the tie in the 18-digit string.
        format_case{"tie_0_005", 5.0L / 1000, "            0.01"},
        format_case{"tie_0_015", 15.0L / 1000, "            0.02"},
        format_case{"tie_1_005", 1005.0L / 1000, "            1.01"},
        format_case{"tie_2_675", 2675.0L / 1000, "            2.68"},
        format_case{"below_tie_in_digits", 0.0049999L, "            0.00"},
        format_case{"ten_to_sixteen_has_lead_one", 12.0L, "           12.00"},
        // 16383.999 / 10^3 is still 16 or more: a second decimal step.
        format_case{"second_decimal_step", 16383.999L, "        16384.00"},
        format_case{"just_below_2_to_62", std::nextafter(std::ldexp(1.0L, 62), 0.0L),
                    "4611686018427387900.00"},
        format_case{"from_2_to_62", std::ldexp(1.0L, 62), "4611686018427387900.00"},
        format_case{"thirteen_integer_digits", 1234567890123.456L, "1234567890123.46"},
        format_case{"sixteen_integer_digits_not_cut", 9876543210987654.0L, "9876543210987654.00"},
        format_case{"sixteen_digits_negative", -1e15L, "-1000000000000000.00"},
        format_case{"digits_past_eighteen_are_zeros", 123456789012345678901.0L,
                    "123456789012345678900.00"},
        format_case{"ten_to_36_has_37_digits", 1e36L, "1000000000000000000000000000000000000.00"},
        format_case{"just_below_2_to_120", std::nextafter(two_to_120, 0.0L),
                    "1329227995784915873000000000000000000.00"},
        format_case{"smallest_denormal", std::numeric_limits<long double>::denorm_min(),
                    "            0.00"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatAmount,
    testing::Values(format_case{"from_2_to_120", two_to_120, " 1.3292280E+0036"},
                    format_case{"negative", -two_to_120, "-1.3292280E+0036"},
                    format_case{"lead_one_counts_as_first_digit", 1.2e38L, " 1.2000000E+0038"},
                    format_case{"lead_zero", 5e40L, " 5.0000000E+0040"},
                    format_case{"rounding_carries_into_lead", 9.99999996e40L, " 1.0000000E+0041"},
                    format_case{"rounds_half_up_at_eighth_digit", 1.23456785e50L,
                                " 1.2345679E+0050"},
                    format_case{"largest_finite", LDBL_MAX, " 1.1897315E+4932"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatAmount,
    testing::Values(format_case{"plus_infinity", HUGE_VALL, "            +Inf"},
                    format_case{"minus_infinity", -HUGE_VALL, "            -Inf"},
                    format_case{"nan", std::numeric_limits<long double>::quiet_NaN(),
                                "             Nan"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The decimal exponent changes at powers of two: on each side of every one
// where the first step's k grows, the step must still land in [1, 16).
TEST(FormatAmountSteps, PowersOfTwoAndTheirPredecessors) {
    for (int b = 4; b <= 59; ++b) {
        const long double power = std::ldexp(1.0L, b);
        std::string text = std::to_string(1ULL << b) + ".00";
        if (text.size() < 16) text.insert(0, 16 - text.size(), ' ');
        EXPECT_EQ(format_amount(power), text) << "2^" << b;
        EXPECT_EQ(format_amount(std::nextafter(power, 0.0L)), text) << "below 2^" << b;
    }
}

} // namespace
