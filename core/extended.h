// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The x87 80-bit extended format in plain integer code, so that every CPU
// computes the same bits: a 64-bit significand with an explicit integer bit, a
// 15-bit exponent, denormals, infinities and NaN. Each operation rounds to
// nearest, ties to even, as the x87 unit does at 64-bit precision, and raises
// arith_fault where that unit, with its division-by-zero, overflow and
// invalid-operation traps on, would trap; underflow and inexact raise nothing.
#pragma once

#include "core/fault.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>

namespace ruxamo {

class extended {
public:
    constexpr extended() = default; // +0
    // Small integers are exact; so is every 64-bit integer (from_integer).
    constexpr extended(int value) { *this = from_integer(magnitude(value), value < 0); }
    // No silent conversion from the compiler's own floating types.
    template <std::floating_point T>
    extended(T) = delete;
    static constexpr extended from_integer(std::uint64_t magnitude, bool negative = false);

    // The sign bit and 15-bit biased exponent, and the significand with its
    // integer bit: the two halves of the 80-bit pattern.
    static constexpr extended from_bits(std::uint16_t sign_exponent, std::uint64_t significand) {
        extended x;
        x.sign_exponent_ = sign_exponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // The ten bytes as the x87 unit stores them (significand first, least
    // significant byte first), whatever the host's byte order.
    using bytes = std::array<unsigned char, 10>;
    constexpr bytes to_bytes() const;
    static constexpr extended from_bytes(const bytes& b);

    static constexpr extended infinity(bool negative = false) {
        return from_bits(negative ? 0xffff : 0x7fff, std::uint64_t{1} << 63);
    }
    static constexpr extended quiet_nan() { return from_bits(0x7fff, std::uint64_t{3} << 62); }
    static constexpr extended max() { return from_bits(0x7ffe, ~std::uint64_t{0}); }
    static constexpr extended denorm_min() { return from_bits(0, 1); }

    constexpr bool signbit() const { return sign_exponent_ >> 15 != 0; }
    constexpr bool isnan() const { return exponent_field() == 0x7fff && (significand_ << 1) != 0; }
    constexpr bool isinf() const { return exponent_field() == 0x7fff && (significand_ << 1) == 0; }

    friend constexpr extended operator-(extended x) {
        x.sign_exponent_ ^= 0x8000;
        return x;
    }
    friend constexpr extended abs(extended x) {
        x.sign_exponent_ &= 0x7fff;
        return x;
    }

    friend extended operator+(extended a, extended b);
    friend extended operator-(extended a, extended b);
    friend extended operator*(extended a, extended b);
    friend extended operator/(extended a, extended b);
    extended& operator+=(extended b) { return *this = *this + b; }
    extended& operator-=(extended b) { return *this = *this - b; }
    extended& operator*=(extended b) { return *this = *this * b; }
    extended& operator/=(extended b) { return *this = *this / b; }

    // == and != are quiet, as the x87 unit compares for them (a signalling NaN
    // is still invalid); <, <=, > and >= are invalid on any NaN.
    friend bool operator==(extended a, extended b) { return compare(a, b, false) == order::equal; }
    friend bool operator<(extended a, extended b) { return compare(a, b, true) == order::less; }
    friend bool operator>(extended a, extended b) { return compare(b, a, true) == order::less; }
    friend bool operator<=(extended a, extended b) {
        const order o = compare(a, b, true);
        return o == order::less || o == order::equal;
    }
    friend bool operator>=(extended a, extended b) { return b <= a; }

    // The unbiased binary exponent of a finite non-zero value, a denormal's as
    // if it were normalised: 2^b <= |x| < 2^(b+1).
    friend int binary_exponent(extended x);

    // The nearest integer, ties to even; invalid when that is not a 64-bit
    // signed integer (as the x87 unit's integer store).
    friend std::int64_t nearest_integer(extended x);

private:
    enum class order { less, equal, greater, unordered };
    static order compare(extended a, extended b, bool signalling);

    static constexpr std::uint64_t magnitude(int value) {
        return value < 0 ? 0 - static_cast<std::uint64_t>(value)
                         : static_cast<std::uint64_t>(value);
    }
    constexpr unsigned exponent_field() const { return sign_exponent_ & 0x7fffu; }

    std::uint64_t significand_ = 0;
    std::uint16_t sign_exponent_ = 0;
};

constexpr extended extended::from_integer(std::uint64_t magnitude, bool negative) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (magnitude == 0) return from_bits(sign, 0);
    const int shift = std::countl_zero(magnitude);
    return from_bits(static_cast<std::uint16_t>(sign | (16383 + 63 - shift)), magnitude << shift);
}

constexpr extended::bytes extended::to_bytes() const {
    bytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(significand_ >> (8 * i));
    b[8] = static_cast<unsigned char>(sign_exponent_);
    b[9] = static_cast<unsigned char>(sign_exponent_ >> 8);
    return b;
}

constexpr extended extended::from_bytes(const bytes& b) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = significand << 8 | b[i];
    return from_bits(static_cast<std::uint16_t>(b[8] | b[9] << 8), significand);
}

} // namespace ruxamo
