// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/amount.h"
#include "core/extended.h"
#include "core/fault.h"
#include "core/scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

using ruxamo::amount_reading;
using ruxamo::extended;
using ruxamo::read_amount;
using namespace ruxamo::detail;

// Same value, bit for bit (so -0 differs from +0).
bool same_bits(extended a, extended b) { return a.to_bytes() == b.to_bytes(); }

// One text with what read_amount must make of it, for good and malformed input alike. Names follow
// GoogleTest's rule: letters, digits and underscores, unique within a suite.
struct read_case {
    const char* name;
    std::string text;
    // For malformed text this is the mantissa read so far, with neither sign nor scaling applied:
    // "-5x" leaves 5, "19.6 " leaves 196 and "2e3x" leaves 2.
    extended value;
    // 0 when the whole text was accepted, otherwise the 1-based byte position of the first
    // character that does not fit: 3 for "19,6". Text that stops too early gives one past its end,
    // so "" gives 1 and "1.5e" gives 5.
    std::size_t bad_pos;
};
void PrintTo(const read_case& c, std::ostream* os) { *os << c.name; }

class ReadAmount : public testing::TestWithParam<read_case> {};

TEST_P(ReadAmount, ValueAndPosition) {
    const read_case& c = GetParam();
    const amount_reading r = read_amount(c.text);
    // A bit comparison, because == would take -0 for +0 and let a lost sign in "-0" or "-." pass.
    EXPECT_TRUE(same_bits(r.value, c.value)) << '"' << c.text << '"';
    EXPECT_EQ(r.bad_pos, c.bad_pos) << '"' << c.text << '"';
    // parse_amount must return the same value as read_amount even for malformed text, where it has
    // no position to report.
    EXPECT_TRUE(same_bits(ruxamo::parse_amount(c.text), r.value));
}

// Expected values are built from exact integers and the one rounding step the
// reading is allowed to take.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ReadAmount,
    testing::Values(read_case{"integer", "100", extended(100), 0},
                    read_case{"leading_spaces", "   12.5", extended(125) / 10, 0},
                    read_case{"trailing_point", "12.", extended(12), 0},
                    read_case{"leading_point", ".5", extended(5) / 10, 0},
                    read_case{"lone_point", ".", extended(0), 0},
                    read_case{"point_then_exponent", ".e5", extended(0), 0},
                    read_case{"plus_sign", "+3", extended(3), 0},
                    read_case{"negative", "-19.6", -(extended(196) / 10), 0},
                    read_case{"negative_zero", "-0", -extended(0), 0},
                    read_case{"negative_point", "-.", -extended(0), 0},
                    read_case{"exponent", "1e2", extended(100), 0},
                    read_case{"exponent_negative", "1.5E-1", extended(15) / 100, 0},
                    read_case{"exponent_plus", "2.5e+3", extended(25) * 100, 0},
                    read_case{"tie_below_half", "0.005", extended(5) / 1000, 0},
                    read_case{"many_decimals_one_division", "1.2345678901234567890",
                              extended::from_integer(12345678901234567890u) / pow10_units[19], 0},
                    read_case{"leading_zeros", "000000000000000000000000000042", extended(42), 0},
                    read_case{"three_factors", "1e4932", pow10_units[4] * pow10_32s[10] * pow10_512s[9], 0},
                    read_case{"smallest_denormal_is_no_fault", "1e-4950",
                              extended(1) / pow10_units[22] / pow10_32s[10] / pow10_512s[9], 0},
                    read_case{"huge_negative_exponent_is_zero", "-7e-5120", -extended(0), 0},
                    read_case{"huge_exponent_of_zero_is_zero", "0e99999999999", extended(0), 0},
                    read_case{"exponent_saturates_not_wraps", "0.5e-4294967296", extended(0), 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadAmount,
    testing::Values(read_case{"empty", "", extended(0), 1}, read_case{"spaces_only", "   ", extended(0), 4},
                    read_case{"lone_minus", "-", extended(0), 2}, read_case{"lone_plus", "+", extended(0), 2},
                    read_case{"decimal_comma", "19,6", extended(19), 3},
                    read_case{"sign_not_applied", "-5x", extended(5), 3},
                    read_case{"trailing_space_no_scaling", "19.6 ", extended(196), 5},
                    read_case{"exponent_without_digits", "1.5e", extended(15), 5},
                    read_case{"exponent_sign_without_digits", "1.5e-", extended(15), 6},
                    read_case{"exponent_followed_by_letter", "1.5ex", extended(15), 5},
                    read_case{"after_exponent", "2e3x", extended(2), 4},
                    read_case{"letter_first", "abc", extended(0), 1},
                    read_case{"exponent_needs_mantissa", "e5", extended(0), 1},
                    read_case{"signed_exponent_needs_mantissa", "-e5", extended(0), 2},
                    read_case{"upper_exponent_needs_mantissa", "E7", extended(0), 1},
                    read_case{"tab_is_not_a_space", "\t1", extended(0), 1},
                    read_case{"two_points", "1.2.3", extended(12), 4},
                    read_case{"double_sign", "+-1", extended(0), 2},
                    read_case{"space_after_sign", "- 1", extended(0), 2},
                    read_case{"utf8_letter", "1\xC3\xA9", extended(1), 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReadAmountFaults, OverflowWhileScalingOrAccumulating) {
    // The largest finite value is about 1.19e4932, so "1e4932" is still readable while "2e4932"
    // and "1e4933" are not.
    const std::string overflowing[] = {
        "1e5000",
        "1e4933",
        "2e4932",
        "1e99999999999",              // saturated exponent, non-zero mantissa
        "0.0001e5124",                // |X| >= 5120 but n = X - k is what counts: still too large
        std::string(4933, '9'),       // the accumulator itself leaves the range
        std::string(4933, '9') + "x", // ... even in a malformed text
    };
    for (const std::string& text : overflowing) {
        try {
            // Reaching the next line means nothing was thrown. A fault of another kind fails in
            // the handler, and the messages are cut to 20 characters because two of the texts are
            // thousands long.
            read_amount(text);
            ADD_FAILURE() << text.substr(0, 20) << " did not overflow";
        } catch (const ruxamo::arith_fault& fault) {
            EXPECT_EQ(fault.kind(), ruxamo::fault_kind::overflow) << text.substr(0, 20);
        }
    }
    // n = X - k within range even though X alone is not.
    const std::string small_mantissa = "0." + std::string(199, '0') + "1e5125";
    // The mantissa is 1 with k = 200 decimals, so n = 5125 - 200 = 4925. Both texts then scale the
    // same 1 by the same power and must agree in every bit.
    EXPECT_TRUE(same_bits(read_amount(small_mantissa).value, read_amount("1e4925").value));
}

// A digit-at-a-time extended accumulation and the documented factor order,
// written the slow and obvious way.
extended naive_read(const std::string& digits, int fraction_digits, int exponent) {
    // Kept as an extended, not as an integer: up to 40 digits do not fit 64 bits, and the rounding
    // on the way is part of the result being checked.
    extended a = 0;
    for (char c : digits) {
        // Multiplying and adding are separate steps, each rounded on its own. Once the digits
        // outgrow the 64-bit significand, merging the two could change the last bit.
        a = a * 10;
        a = a + (c - '0');
    }
    // `digits` has lost its point, so the decimals come off the exponent: "12.5e3" arrives as 125
    // with one decimal, and n = 2 gives 12500.
    const int n = exponent - fraction_digits;
    const int m = std::abs(n);
    // Splits m into units below 32, multiples of 32 below 512, and multiples of 512. For m = 637
    // the indexes are 29, 3 and 1, and 29 + 96 + 512 = 637.
    const extended factors[3] = {pow10_units[m % 32], pow10_32s[m / 32 % 16], pow10_512s[m / 512]};
    // The factors are applied smallest first, since each step may round and another order could
    // end in other bits. A negative n divides by the powers, as negative powers of ten have no
    // exact binary form. For n = 0 all three factors are 1 and the value is unchanged.
    for (extended f : factors) a = n > 0 ? a * f : a / f;
    return a;
}

// Checks read_amount against naive_read on random texts; a failure prints the text, which is
// enough to repeat the case.
TEST(ReadAmountScaling, MatchesDigitByDigitModel) {
    // The standard fixes mt19937's output for a given seed, and plain % is used in place of the
    // library's distributions, whose results may differ between implementations. So each run reads
    // the same texts.
    std::mt19937 rng(20261216);
    for (int round = 0; round < 20000; ++round) {
        // 1 to 40 digits, well past the 19 that always fit 64 bits, so that both exact and rounded
        // accumulation occur.
        const int length = 1 + static_cast<int>(rng() % 40);
        std::string digits;
        for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + rng() % 10);
        // From 0 to `length` inclusive, so the point may also come last, as in "123.", or first,
        // as in ".123".
        const int fraction = static_cast<int>(rng() % (length + 1));
        // From -600 to 599. With up to 40 decimals n goes down to -640, so all three factors come
        // into play, while values stay below 10^639 and cannot overflow.
        const int exponent = static_cast<int>(rng() % 1200) - 600;
        // Puts the point back into the digits: "12345" with two decimals and exponent -7 becomes
        // "123.45e-7".
        const std::string text = digits.substr(0, length - fraction) + "." +
                                 digits.substr(length - fraction) + "e" + std::to_string(exponent);
        EXPECT_TRUE(same_bits(read_amount(text).value, naive_read(digits, fraction, exponent)))
            << text;
    }
}

} // namespace
