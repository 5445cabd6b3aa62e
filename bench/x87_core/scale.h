// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core as it was on the x87 unit's long double, kept for the benchmark only.
// Scaling by a power of ten, shared by reading and formatting so that both
// round the same way.
#pragma once

#include "bench/x87_core/checked.h"

namespace ruxamo::x87 {

// Largest |n| that scale_pow10 takes; 10^5120 is beyond the extended range.
inline constexpr int max_scale_exponent = 5119;

namespace detail {
// 10^a, 10^(32*b) and 10^(512*c), each rounded to extended: g++ rounds long
// double literals correctly, and the tests check these against strtold.
inline constexpr long double pow10_units[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};
inline constexpr long double pow10_32s[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
inline constexpr long double pow10_512s[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};
} // namespace detail

// value * 10^n for n > 0, value / 10^-n for n < 0, |n| <= max_scale_exponent.
// |n| = a + 32*b + 512*c: the value is multiplied or divided by 10^a, then by
// 10^(32*b) when b != 0, then by 10^(512*c) when c != 0; each factor is the
// power of ten rounded to extended and each step rounds. So a typical amount
// with under 28 decimals takes a single division by an exact power of ten.
// Throws arith_fault(overflow) when a product leaves the extended range.
inline long double scale_pow10(long double value, int n) {
    using namespace detail;
    if (n == 0) return value;
    // Dividing by a factor of at least one never overflows; underflow is no fault.
    auto step = [&](long double factor) {
        value = n > 0 ? checked::mul(value, factor) : value / factor;
    };
    const unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    const unsigned a = m % 32, b = m / 32 % 16, c = m / 512;
    step(pow10_units[a]);
    if (b != 0) step(pow10_32s[b]);
    if (c != 0) step(pow10_512s[c]);
    return value;
}

} // namespace ruxamo::x87
