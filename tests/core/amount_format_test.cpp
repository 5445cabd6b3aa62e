// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ruxamo::extended;
using ruxamo::format_amount;

// A decimal value as the reading makes it: digits, then one scaling step.
extended value_of(const char* text) { return ruxamo::parse_amount(text); }

// The 80-bit format stores its integer bit explicitly. With this bit alone, the significand is
// exactly 1.0, so the exponent field by itself decides the value.
constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
// Builds 2^b exactly, without going through the arithmetic or the decimal reading: 16383 is the
// exponent bias, so b = 4 gives the field 16387 and the value 16. The sum has to stay between 1
// and 32766 to be a normal number.
constexpr extended power_of_two(int b) {
    return extended::from_bits(static_cast<std::uint16_t>(16383 + b), top_bit);
}
// The largest value below 2^b.
constexpr extended below_power_of_two(int b) {
    // One exponent lower with all 64 significand bits set: (2 - 2^-63) * 2^(b-1), which is 2^b -
    // 2^(b-64). For b = 4 that is 16 - 2^-60.
    return extended::from_bits(static_cast<std::uint16_t>(16383 + b - 1), ~std::uint64_t{0});
}

// One row of the tables below. `name` becomes the end of the test's name, so it may hold only
// letters, digits and underscores and must be unique within its suite. `text` is the complete
// output, padding included.
struct format_case {
    const char* name;
    extended value;
    std::string text;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of the struct's bytes.
void PrintTo(const format_case& c, std::ostream* os) { *os << c.name; }

// Shared by the Fixed, Scientific and NotFinite suites. The suite prefix keeps equal case names
// apart, such as "negative", which occurs in two of them.
class FormatAmount : public testing::TestWithParam<format_case> {};

// Compares the whole string, so a wrong pad, sign or number of decimals fails as well as a wrong
// digit: 100 must come out as ten spaces and "100.00", 16 characters in all.
TEST_P(FormatAmount, Text) { EXPECT_EQ(format_amount(GetParam().value), GetParam().text); }

// By magnitude the smallest value in the Scientific table, about 1.329e36. The value just below it
// is still expected in fixed form, so the pair pins the switch between the two layouts.
const extended two_to_120 = power_of_two(120);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatAmount,
    testing::Values(
        format_case{"zero", extended(0), "            0.00"},
        format_case{"hundred", extended(100), "          100.00"},
        format_case{"negative", value_of("-12.5"), "          -12.50"},
        format_case{"negative_rounding_to_zero", value_of("-0.004"), "           -0.00"},
        format_case{"negative_zero", -extended(0), "           -0.00"},
        format_case{"carry_into_lead_digit", value_of("9.999"), "           10.00"},
        format_case{"carry_through_tens", value_of("99.995"), "          100.00"},
        format_case{"exact_tie_rounds_up", value_of("0.125"), "            0.13"},
        // Just below the tie in binary, on the tie in the 18-digit string.
        format_case{"tie_0_005", extended(5) / 1000, "            0.01"},
        format_case{"tie_0_015", extended(15) / 1000, "            0.02"},
        format_case{"tie_1_005", extended(1005) / 1000, "            1.01"},
        format_case{"tie_2_675", extended(2675) / 1000, "            2.68"},
        format_case{"below_tie_in_digits", value_of("0.0049999"), "            0.00"},
        format_case{"ten_to_sixteen_has_lead_one", extended(12), "           12.00"},
        // 16383.999 / 10^3 is still 16 or more: a second decimal step.
        format_case{"second_decimal_step", value_of("16383.999"), "        16384.00"},
        format_case{"just_below_2_to_62", below_power_of_two(62),
                    "4611686018427387900.00"},
        format_case{"from_2_to_62", power_of_two(62), "4611686018427387900.00"},
        format_case{"thirteen_integer_digits", value_of("1234567890123.456"), "1234567890123.46"},
        format_case{"sixteen_integer_digits_not_cut", extended::from_integer(9876543210987654), "9876543210987654.00"},
        format_case{"sixteen_digits_negative", value_of("-1e15"), "-1000000000000000.00"},
        format_case{"digits_past_eighteen_are_zeros", value_of("123456789012345678901"),
                    "123456789012345678900.00"},
        format_case{"ten_to_36_has_37_digits", value_of("1e36"), "1000000000000000000000000000000000000.00"},
        format_case{"just_below_2_to_120", below_power_of_two(120),
                    "1329227995784915873000000000000000000.00"},
        format_case{"smallest_denormal", extended::denorm_min(),
                    "            0.00"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatAmount,
    testing::Values(format_case{"from_2_to_120", two_to_120, " 1.3292280E+0036"},
                    format_case{"negative", -two_to_120, "-1.3292280E+0036"},
                    format_case{"lead_one_counts_as_first_digit", value_of("1.2e38"), " 1.2000000E+0038"},
                    format_case{"lead_zero", value_of("5e40"), " 5.0000000E+0040"},
                    format_case{"rounding_carries_into_lead", value_of("9.99999996e40"), " 1.0000000E+0041"},
                    format_case{"rounds_half_up_at_eighth_digit", value_of("1.23456785e50"),
                                " 1.2345679E+0050"},
                    format_case{"largest_finite", extended::max(), " 1.1897315E+4932"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatAmount,
    testing::Values(format_case{"plus_infinity", extended::infinity(), "            +Inf"},
                    format_case{"minus_infinity", extended::infinity(true), "            -Inf"},
                    format_case{"nan", extended::quiet_nan(),
                                "             Nan"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The decimal exponent changes at powers of two: on each side of every one
// where the first step's k grows, the step must still land in [1, 16).
TEST(FormatAmountSteps, PowersOfTwoAndTheirPredecessors) {
    // 2^4 = 16 is the first power outside [1, 16). 2^59 is the last with no more than 18 digits;
    // from 2^60 on the output's digits past the eighteenth are zeros, and std::to_string would no
    // longer give the expected text.
    for (int b = 4; b <= 59; ++b) {
        const extended power = power_of_two(b);
        // The expected text comes from integer arithmetic alone, so it does not depend on the code
        // under test.
        std::string text = std::to_string(1ULL << b) + ".00";
        // Pads to the minimum width of 16: "16.00" gets 11 spaces. Longer texts, from 14 integer
        // digits on, stay as they are; the size check also keeps the unsigned subtraction from
        // wrapping.
        if (text.size() < 16) text.insert(0, 16 - text.size(), ' ');
        EXPECT_EQ(format_amount(power), text) << "2^" << b;
        // The predecessor must print the same text as the power. Up to b = 56 it is less than half
        // a hundredth below. At b = 59 the gap is 1/32, which would show as .97, but 18
        // significant digits end at the units and round it back up.
        EXPECT_EQ(format_amount(below_power_of_two(b)), text) << "below 2^" << b;
    }
}

} // namespace
