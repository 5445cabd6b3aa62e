// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The scaling constants rebuilt from exact integers, on whatever CPU the tests
// run: the powers of ten and 0.01 rounded to extended (to nearest, ties to
// even), and the range of the log10(2) approximation.
#include "core/extended.h"
#include "core/scale.h"
#include "core/solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ruxamo::extended;

std::string hex(extended x) {
    char text[24];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

// A natural number in 32-bit limbs, least significant first: enough for 10^4932.
class natural {
public:
    explicit natural(std::uint32_t value) : limbs_{value} {}

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            remainder = remainder << 32 | *limb;
            *limb = static_cast<std::uint32_t>(remainder / divisor);
            remainder %= divisor;
        }
        while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
        return static_cast<std::uint32_t>(remainder);
    }

    int bit_length() const {
        int length = 32 * static_cast<int>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++length;
        return length;
    }
    bool bit(int i) const { return i >= 0 && (limbs_[i / 32] >> (i % 32) & 1) != 0; }
    bool any_below(int i) const {
        for (int j = 0; j < i; ++j)
            if (bit(j)) return true;
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// (n + f) * 2^scale rounded to extended, to nearest and ties to even, for a
// normal result; f is 0, or (inexact) some fraction strictly between 0 and 1.
extended nearest_extended(const natural& n, int scale, bool inexact = false) {
    int length = n.bit_length();
    const int lowest = length - 64; // the significand's last place in n
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= lowest; --i) significand = significand << 1 | (n.bit(i) ? 1 : 0);
    const bool half = n.bit(lowest - 1);
    const bool below_half = n.any_below(lowest - 1) || inexact;
    if (half && (below_half || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++length;
        }
    }
    return extended::from_bits(static_cast<std::uint16_t>(16383 + length - 1 + scale), significand);
}

// f(k, 10^k) for k from 0 to last, 10^k held exactly.
template <class F>
void for_each_power_of_ten(int last, F f) {
    natural power(1);
    for (int k = 0; k <= last; ++k, power.multiply(10)) f(k, power);
}

// Each table entry is 10^n rounded once; 10^28 = 5^28 * 2^28, with 5^28 of 65
// bits, is the one tie.
TEST(PowersOfTen, EveryTableEntryIsTheExactPowerRounded) {
    using namespace ruxamo::detail;
    int checked = 0;
    auto check = [&](extended entry, int k, const natural& power) {
        EXPECT_EQ(hex(entry), hex(nearest_extended(power, 0))) << "10^" << k;
        ++checked;
    };
    for_each_power_of_ten(4608, [&](int k, const natural& power) {
        if (k < 32) check(pow10_units[k], k, power);
        if (k % 32 == 0 && k < 512) check(pow10_32s[k / 32], k, power);
        if (k % 512 == 0) check(pow10_512s[k / 512], k, power);
    });
    EXPECT_EQ(checked, 32 + 16 + 10);
}

TEST(PowersOfTen, OnePercentIsOneHundredthRounded) {
    // 2^192 / 100 = q + r / 100: 0.01 = (q + r / 100) * 2^-192.
    natural q(1);
    for (int i = 0; i < 12; ++i) q.multiply(1 << 16);
    const std::uint32_t r = q.divide(100);
    // A rate of 1 % is 1 times the constant: the constant itself.
    ruxamo::calculate("100", "1", "", "");
    EXPECT_EQ(hex(ruxamo::val_tva), hex(nearest_extended(q, -192, r != 0)));
}

// The ends as exact values, and every exponent between exact or one low: the
// exact floor(log10(2^e)) is the largest k with 10^k <= 2^e, that is (for
// k >= 1, 10^k being no power of two) with bit_length(10^k) <= e.
TEST(Log10Pow2, EndsAndEveryExponentBetween) {
    EXPECT_EQ(ruxamo::log10_pow2(0), 0);
    EXPECT_EQ(ruxamo::log10_pow2(1), 0);
    EXPECT_EQ(ruxamo::log10_pow2(3), 0);
    EXPECT_EQ(ruxamo::log10_pow2(4), 1);
    EXPECT_EQ(ruxamo::log10_pow2(16382), 4931);
    EXPECT_EQ(ruxamo::log10_pow2(16383), 4931);

    std::vector<int> lengths; // bit_length(10^k)
    for_each_power_of_ten(
        4932, [&](int, const natural& power) { lengths.push_back(power.bit_length()); });
    int exact = 0, one_low = 0;
    for (int e = 0; e <= 16383; ++e) {
        while (exact + 1 < static_cast<int>(lengths.size()) && lengths[exact + 1] <= e) ++exact;
        const int k = ruxamo::log10_pow2(e);
        if (k == exact - 1) {
            ++one_low;
            continue;
        }
        ASSERT_EQ(k, exact) << "e = " << e;
    }
    EXPECT_EQ(exact, 4931);
    EXPECT_EQ(one_low, 617); // the first at e = 681
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
// Where assertions are compiled in (Debug builds, the fuzzers), an argument
// out of range stops the program before a table is read past its end.
TEST(ScaleDeathTest, ArgumentsOutOfRangeAreAsserted) {
    EXPECT_DEATH(ruxamo::scale_pow10(1, 5120), "max_scale_exponent");
    EXPECT_DEATH(ruxamo::scale_pow10(1, -5120), "max_scale_exponent");
    EXPECT_DEATH(ruxamo::log10_pow2(16384), "16383");
    EXPECT_DEATH(ruxamo::log10_pow2(-1), "16383");
}
#endif

} // namespace
