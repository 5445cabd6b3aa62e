// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/amount.h"
#include "core/fault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using ruxamo::amount_reading;
using ruxamo::read_amount;

// Same value, bit for bit (so -0 differs from +0).
bool same_bits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

struct read_case {
    const char* name;
    std::string text;
    long double value;
    std::size_t bad_pos;
};
void PrintTo(const read_case& c, std::ostream* os) { *os << c.name; }

class ReadAmount : public testing::TestWithParam<read_case> {};

TEST_P(ReadAmount, ValueAndPosition) {
    const read_case& c = GetParam();
    const amount_reading r = read_amount(c.text);
    EXPECT_TRUE(same_bits(r.value, c.value))
        << '"' << c.text << "\" read as " << static_cast<double>(r.value);
    EXPECT_EQ(r.bad_pos, c.bad_pos) << '"' << c.text << '"';
    EXPECT_TRUE(same_bits(ruxamo::parse_amount(c.text), r.value));
}

// Expected values are built from exact integers and the one rounding step the
// reading is allowed to take.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ReadAmount,
    testing::Values(read_case{"integer", "100", 100.0L, 0},
                    read_case{"leading_spaces", "   12.5", 125.0L / 10, 0},
                    read_case{"trailing_point", "12.", 12.0L, 0},
                    read_case{"leading_point", ".5", 5.0L / 10, 0},
                    read_case{"lone_point", ".", 0.0L, 0},
                    read_case{"point_then_exponent", ".e5", 0.0L, 0},
                    read_case{"plus_sign", "+3", 3.0L, 0},
                    read_case{"negative", "-19.6", -(196.0L / 10), 0},
                    read_case{"negative_zero", "-0", -0.0L, 0},
                    read_case{"negative_point", "-.", -0.0L, 0},
                    read_case{"exponent", "1e2", 100.0L, 0},
                    read_case{"exponent_negative", "1.5E-1", 15.0L / 100, 0},
                    read_case{"exponent_plus", "2.5e+3", 25.0L * 100, 0},
                    read_case{"tie_below_half", "0.005", 5.0L / 1000, 0},
                    read_case{"many_decimals_one_division", "1.2345678901234567890",
                              12345678901234567890.0L / 1e19L, 0},
                    read_case{"leading_zeros", "000000000000000000000000000042", 42.0L, 0},
                    read_case{"three_factors", "1e4932", 1e4L * 1e320L * 1e4608L, 0},
                    read_case{"smallest_denormal_is_no_fault", "1e-4950",
                              1.0L / 1e22L / 1e320L / 1e4608L, 0},
                    read_case{"huge_negative_exponent_is_zero", "-7e-5120", -0.0L, 0},
                    read_case{"huge_exponent_of_zero_is_zero", "0e99999999999", 0.0L, 0},
                    read_case{"exponent_saturates_not_wraps", "0.5e-4294967296", 0.0L, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadAmount,
    testing::Values(read_case{"empty", "", 0.0L, 1}, read_case{"spaces_only", "   ", 0.0L, 4},
                    read_case{"lone_minus", "-", 0.0L, 2}, read_case{"lone_plus", "+", 0.0L, 2},
                    read_case{"decimal_comma", "19,6", 19.0L, 3},
                    read_case{"sign_not_applied", "-5x", 5.0L, 3},
                    read_case{"trailing_space_no_scaling", "19.6 ", 196.0L, 5},
                    read_case{"exponent_without_digits", "1.5e", 15.0L, 5},
                    read_case{"exponent_sign_without_digits", "1.5e-", 15.0L, 6},
                    read_case{"exponent_followed_by_letter", "1.5ex", 15.0L, 5},
                    read_case{"after_exponent", "2e3x", 2.0L, 4},
                    read_case{"letter_first", "abc", 0.0L, 1},
                    read_case{"exponent_needs_mantissa", "e5", 0.0L, 1},
                    read_case{"signed_exponent_needs_mantissa", "-e5", 0.0L, 2},
                    read_case{"upper_exponent_needs_mantissa", "E7", 0.0L, 1},
                    read_case{"tab_is_not_a_space", "\t1", 0.0L, 1},
                    read_case{"two_points", "1.2.3", 12.0L, 4},
                    read_case{"double_sign", "+-1", 0.0L, 2},
                    read_case{"space_after_sign", "- 1", 0.0L, 2},
                    read_case{"utf8_letter", "1\xC3\xA9", 1.0L, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReadAmountFaults, OverflowWhileScalingOrAccumulating) {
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
            read_amount(text);
            ADD_FAILURE() << text.substr(0, 20) << " did not overflow";
        } catch (const ruxamo::arith_fault& fault) {
            EXPECT_EQ(fault.kind(), ruxamo::fault_kind::overflow) << text.substr(0, 20);
        }
    }
    // n = X - k within range even though X alone is not.
    const std::string small_mantissa = "0." + std::string(199, '0') + "1e5125";
    EXPECT_TRUE(same_bits(read_amount(small_mantissa).value, read_amount("1e4925").value));
}

// The scaling factors must be the correctly rounded powers of ten: compare with
// glibc's strtold, which rounds correctly.
TEST(ReadAmountScaling, PowersOfTenAreCorrectlyRounded) {
    for (int n = -5119; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        const long double expected = std::strtold(text.c_str(), nullptr);
        const int m = std::abs(n);
        // A single factor: n below 32, or a multiple of 32 below 512, or of 512.
        if (m < 32 || (m % 32 == 0 && m < 512) || m % 512 == 0) {
            if (n >= 0) {
                EXPECT_TRUE(same_bits(read_amount(text).value, expected)) << text;
            } else {
                const std::string inverse = "1e" + std::to_string(-n);
                EXPECT_TRUE(same_bits(read_amount(text).value,
                                      1.0L / std::strtold(inverse.c_str(), nullptr)))
                    << text;
            }
        }
    }
}

// A digit-at-a-time extended accumulation and the documented factor order,
// written the slow and obvious way.
long double naive_read(const std::string& digits, int fraction_digits, int exponent) {
    long double a = 0;
    for (char c : digits) {
        a = a * 10;
        a = a + (c - '0');
    }
    const int n = exponent - fraction_digits;
    const int m = std::abs(n);
    auto pow10 = [](int k) { return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr); };
    const long double factors[3] = {pow10(m % 32), pow10(32 * (m / 32 % 16)),
                                    pow10(512 * (m / 512))};
    for (long double f : factors) a = n > 0 ? a * f : a / f;
    return a;
}

TEST(ReadAmountScaling, MatchesDigitByDigitModel) {
    std::mt19937 rng(20261216);
    for (int round = 0; round < 20000; ++round) {
        const int length = 1 + static_cast<int>(rng() % 40);
        std::string digits;
        for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + rng() % 10);
        const int fraction = static_cast<int>(rng() % (length + 1));
        const int exponent = static_cast<int>(rng() % 1200) - 600;
        const std::string text = digits.substr(0, length - fraction) + "." +
                                 digits.substr(length - fraction) + "e" + std::to_string(exponent);
        EXPECT_TRUE(same_bits(read_amount(text).value, naive_read(digits, fraction, exponent)))
            << text;
    }
}

} // namespace
