// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Each operation works on the exact result, held as a normalised 64-bit
// significand, an unbounded exponent and the bits below (the half-unit bit on
// top, any lower non-zero bit kept as a 1), then rounds once to the format,
// denormals included. Only 64-bit integer arithmetic: every target has it.
#include "core/extended.h"

#include <bit>
#include <cassert>
#include <climits>

namespace ruxamo {
namespace {

constexpr int bias = 16383;
constexpr unsigned max_field = 0x7fff;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;

[[noreturn]] void raise(fault_kind kind) { throw arith_fault(kind); }

enum class kind { zero, finite, infinity, quiet_nan, signalling_nan, unsupported };

// An operand: value = significand * 2^(exponent - 63), significand normalised
// when finite and not zero.
struct unpacked {
    kind what;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

unpacked unpack(extended x) {
    const unsigned field = x.sign_exponent() & max_field;
    const bool negative = x.signbit();
    const std::uint64_t m = x.significand();
    if (field == max_field) {
        // Without the integer bit, the x87 unit refuses the pattern.
        if ((m & integer_bit) == 0) return {kind::unsupported, negative, 0, m};
        if (m == integer_bit) return {kind::infinity, negative, 0, m};
        return {(m & quiet_bit) != 0 ? kind::quiet_nan : kind::signalling_nan, negative, 0, m};
    }
    if (field == 0) {
        if (m == 0) return {kind::zero, negative, 0, 0};
        // Denormal (or pseudo-denormal, with its integer bit set): exponent 1 - bias.
        const int shift = std::countl_zero(m);
        return {kind::finite, negative, 1 - bias - shift, m << shift};
    }
    if ((m & integer_bit) == 0) return {kind::unsupported, negative, 0, m};
    return {kind::finite, negative, static_cast<int>(field) - bias, m};
}

constexpr bool is_nan_or_unsupported(kind k) {
    return k == kind::quiet_nan || k == kind::signalling_nan || k == kind::unsupported;
}

// Zero, denormal, normal or infinity, with the integer bit its exponent field
// calls for: the patterns that order as their bits do, the magnitude growing
// with the exponent field, then with the significand.
constexpr bool is_canonical(extended x) {
    const unsigned field = x.sign_exponent() & max_field;
    if (field == max_field) return x.significand() == integer_bit;
    return ((x.significand() & integer_bit) != 0) == (field != 0);
}

// A NaN operand: a signalling NaN or a refused pattern is invalid; otherwise
// the result is the NaN operand with the larger significand, the positive one
// when both are the same.
extended propagate_nan(extended a, extended b) {
    const kind ka = unpack(a).what, kb = unpack(b).what;
    if (ka == kind::signalling_nan || ka == kind::unsupported || kb == kind::signalling_nan ||
        kb == kind::unsupported)
        raise(fault_kind::invalid_operation);
    if (ka != kind::quiet_nan) return b;
    if (kb != kind::quiet_nan) return a;
    if (a.significand() != b.significand()) return a.significand() > b.significand() ? a : b;
    return a.signbit() ? b : a;
}

extended pack(bool negative, unsigned field, std::uint64_t significand) {
    return extended::from_bits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | field),
                               significand);
}

// Shifts high + low / 2^64 right by count places (any count from 0), keeping
// the sticky bit: a 1 shifted out of low sets low's lowest bit. The rest, low,
// then has the last bit shifted out of high on top and is non-zero iff any bit
// below high's last place is: all that rounding needs. 128 bits rather than 64
// and a sticky bit, because a subtraction's alignment needs the places below
// high's last, which normalising the difference shifts back in.
void shift_right_jam(std::uint64_t& high, std::uint64_t& low, int count) {
    assert(count >= 0);
    if (count == 0) return;
    if (count < 64) {
        const bool sticky = (low << (64 - count)) != 0;
        low = high << (64 - count) | low >> count | (sticky ? 1 : 0);
        high >>= count;
    } else if (count == 64) {
        low = high | (low != 0 ? 1 : 0);
        high = 0;
    } else if (count < 128) {
        const bool sticky = (high << (128 - count)) != 0 || low != 0;
        low = high >> (count - 64) | (sticky ? 1 : 0);
        high = 0;
    } else {
        low = (high | low) != 0 ? 1 : 0;
        high = 0;
    }
}

// To nearest, ties to even: whether last + rest / 2^64 rounds up.
constexpr bool rounds_up(std::uint64_t last, std::uint64_t rest) {
    return rest > integer_bit || (rest == integer_bit && (last & 1) != 0);
}

// Rounds significand + rest / 2^64 (times 2^(exponent - 63)) to the format:
// to nearest, ties to even, and to the denormal grid below the normal range.
extended round_and_pack(bool negative, int exponent, std::uint64_t significand,
                        std::uint64_t rest) {
    int field = exponent + bias;
    if (field < 1) {
        // Below the normal range the last place is fixed: shift it in first.
        shift_right_jam(significand, rest, 1 - field);
        field = 0;
    }
    if (rounds_up(significand, rest)) {
        if (++significand == 0) {
            significand = integer_bit;
            ++field;
        } else if (field == 0 && significand == integer_bit) {
            field = 1; // rounded up to the smallest normal value
        }
    }
    if (field >= static_cast<int>(max_field)) raise(fault_kind::overflow);
    return pack(negative, static_cast<unsigned>(field), significand);
}

// The 128-bit product of two 64-bit numbers, from 32-bit halves.
void multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t a1 = a >> 32, a0 = a & 0xffffffff, b1 = b >> 32, b0 = b & 0xffffffff;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
    low = (middle << 32) | (p00 & 0xffffffff);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

// (high * 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor: the quotient fits in 64 bits. Long division in base 2^32.
std::uint64_t divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                     std::uint64_t& remainder) {
    // A normalised divisor keeps each digit estimate at most two too high;
    // high < divisor keeps the quotient within 64 bits.
    assert((divisor & integer_bit) != 0 && high < divisor);
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xffffffff;
    const std::uint64_t n1 = low >> 32, n0 = low & 0xffffffff;
    // Each quotient digit is estimated from the top digits and corrected at most twice.
    std::uint64_t q1 = high / d1, r = high - q1 * d1;
    while (q1 >= base || q1 * d0 > (r << 32 | n1)) {
        --q1;
        r += d1;
        if (r >= base) break;
    }
    const std::uint64_t partial = (high << 32 | n1) - q1 * divisor;
    std::uint64_t q0 = partial / d1;
    r = partial - q0 * d1;
    while (q0 >= base || q0 * d0 > (r << 32 | n0)) {
        --q0;
        r += d1;
        if (r >= base) break;
    }
    remainder = (partial << 32 | n0) - q0 * divisor;
    return q1 << 32 | q0;
}

extended add(extended x, extended y, bool subtract) {
    unpacked a = unpack(x), b = unpack(y);
    if (is_nan_or_unsupported(a.what) || is_nan_or_unsupported(b.what)) return propagate_nan(x, y);
    if (subtract) b.negative = !b.negative;
    if (a.what == kind::infinity || b.what == kind::infinity) {
        if (a.what == kind::infinity && b.what == kind::infinity && a.negative != b.negative)
            raise(fault_kind::invalid_operation);
        return extended::infinity(a.what == kind::infinity ? a.negative : b.negative);
    }
    if (a.what == kind::zero && b.what == kind::zero)
        return pack(a.negative && b.negative, 0, 0); // -0 only from -0 + -0
    if (a.what == kind::zero) return round_and_pack(b.negative, b.exponent, b.significand, 0);
    if (b.what == kind::zero) return round_and_pack(a.negative, a.exponent, a.significand, 0);

    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        const unpacked t = a;
        a = b;
        b = t;
    }
    // b's significand aligned to a's, on 128 bits; what falls off the end is
    // kept as a lowest bit of 1, far below the rounding place.
    std::uint64_t high = b.significand, low = 0;
    shift_right_jam(high, low, a.exponent - b.exponent);

    int exponent = a.exponent;
    std::uint64_t sum_high, sum_low;
    if (a.negative == b.negative) {
        sum_low = low;
        sum_high = a.significand + high;
        if (sum_high < high) { // carry out: one place to the right
            shift_right_jam(sum_high, sum_low, 1);
            sum_high |= integer_bit;
            ++exponent;
        }
    } else {
        // |a| >= |b|: the difference is not negative.
        sum_low = 0 - low;
        sum_high = a.significand - high - (low != 0 ? 1 : 0);
        if (sum_high == 0 && sum_low == 0) return pack(false, 0, 0); // x - x is +0
        const int shift =
            sum_high != 0 ? std::countl_zero(sum_high) : 64 + std::countl_zero(sum_low);
        if (shift >= 64) {
            sum_high = sum_low << (shift - 64);
            sum_low = 0;
        } else if (shift > 0) {
            sum_high = sum_high << shift | sum_low >> (64 - shift);
            sum_low <<= shift;
        }
        exponent -= shift;
    }
    return round_and_pack(a.negative, exponent, sum_high, sum_low);
}

} // namespace

extended operator+(extended a, extended b) { return add(a, b, false); }
extended operator-(extended a, extended b) { return add(a, b, true); }

extended operator*(extended x, extended y) {
    const unpacked a = unpack(x), b = unpack(y);
    if (is_nan_or_unsupported(a.what) || is_nan_or_unsupported(b.what)) return propagate_nan(x, y);
    const bool negative = a.negative != b.negative;
    if (a.what == kind::infinity || b.what == kind::infinity) {
        if (a.what == kind::zero || b.what == kind::zero) raise(fault_kind::invalid_operation);
        return extended::infinity(negative);
    }
    if (a.what == kind::zero || b.what == kind::zero) return pack(negative, 0, 0);
    std::uint64_t high, low;
    multiply(a.significand, b.significand, high, low);
    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    int exponent = a.exponent + b.exponent + 1;
    if ((high & integer_bit) == 0) {
        high = high << 1 | low >> 63;
        low <<= 1;
        --exponent;
    }
    return round_and_pack(negative, exponent, high, low);
}

extended operator/(extended x, extended y) {
    const unpacked a = unpack(x), b = unpack(y);
    if (is_nan_or_unsupported(a.what) || is_nan_or_unsupported(b.what)) return propagate_nan(x, y);
    const bool negative = a.negative != b.negative;
    if (a.what == kind::infinity) {
        if (b.what == kind::infinity) raise(fault_kind::invalid_operation);
        return extended::infinity(negative);
    }
    if (b.what == kind::infinity) return pack(negative, 0, 0);
    if (b.what == kind::zero) {
        raise(a.what == kind::zero ? fault_kind::invalid_operation : fault_kind::division_by_zero);
    }
    if (a.what == kind::zero) return pack(negative, 0, 0);

    std::uint64_t remainder, quotient, rest;
    int exponent = a.exponent - b.exponent;
    if (a.significand >= b.significand) {
        // A quotient in [1, 2): its leading 1, 63 more bits, then the half-unit bit.
        const std::uint64_t below =
            divide(a.significand - b.significand, 0, b.significand, remainder);
        quotient = integer_bit | below >> 1;
        rest = below << 63 | (remainder != 0 ? 1 : 0);
    } else {
        // In (1/2, 1): 64 bits, and the remainder against half the divisor.
        quotient = divide(a.significand, 0, b.significand, remainder);
        const std::uint64_t other = b.significand - remainder; // remainder < divisor
        rest = remainder == 0       ? 0
               : remainder > other  ? integer_bit | 1
               : remainder == other ? integer_bit
                                    : 1;
        --exponent;
    }
    return round_and_pack(negative, exponent, quotient, rest);
}

extended::order extended::compare(extended x, extended y, bool signalling) {
    if (is_canonical(x) && is_canonical(y)) {
        // As the x87 unit orders them: -0 equals +0, otherwise a negative
        // value is below a positive one, and negatives order reversed.
        const unsigned fx = x.exponent_field(), fy = y.exponent_field();
        const bool same_magnitude = fx == fy && x.significand_ == y.significand_;
        if (x.signbit() != y.signbit()) {
            if (same_magnitude && x.significand_ == 0) return order::equal;
            return x.signbit() ? order::less : order::greater;
        }
        if (same_magnitude) return order::equal;
        const bool x_smaller = fx != fy ? fx < fy : x.significand_ < y.significand_;
        return x_smaller != x.signbit() ? order::less : order::greater;
    }
    // NaN, pseudo-denormals and the refused patterns: by their kinds.
    const unpacked a = unpack(x), b = unpack(y);
    if (is_nan_or_unsupported(a.what) || is_nan_or_unsupported(b.what)) {
        if (signalling || a.what == kind::signalling_nan || a.what == kind::unsupported ||
            b.what == kind::signalling_nan || b.what == kind::unsupported)
            raise(fault_kind::invalid_operation);
        return order::unordered;
    }
    if (a.what == kind::zero && b.what == kind::zero) return order::equal;
    auto less_in_magnitude = [](const unpacked& p, const unpacked& q) {
        if (p.what != q.what) return p.what == kind::zero || q.what == kind::infinity;
        if (p.what != kind::finite) return false;
        return p.exponent != q.exponent ? p.exponent < q.exponent : p.significand < q.significand;
    };
    if (a.negative != b.negative && !(a.what == kind::zero || b.what == kind::zero))
        return a.negative ? order::less : order::greater;
    // Same sign, or one side zero: order by magnitude, reversed for negatives.
    const bool negative = a.what == kind::zero ? b.negative : a.negative;
    const bool a_smaller = less_in_magnitude(a, b), b_smaller = less_in_magnitude(b, a);
    if (!a_smaller && !b_smaller) return order::equal;
    return a_smaller != negative ? order::less : order::greater;
}

int binary_exponent(extended x) {
    const unpacked a = unpack(x);
    if (a.what == kind::zero) return INT_MIN;
    if (a.what != kind::finite) return INT_MAX;
    return a.exponent;
}

std::int64_t nearest_integer(extended x) {
    const unpacked a = unpack(x);
    if (a.what == kind::zero) return 0;
    if (a.what != kind::finite || a.exponent > 63) raise(fault_kind::invalid_operation);
    // The units place moved to bit 0, the places below it into fraction.
    std::uint64_t whole = a.significand, fraction = 0;
    shift_right_jam(whole, fraction, 63 - a.exponent);
    if (rounds_up(whole, fraction)) ++whole;
    // Only -2^63 lies outside the positive range.
    if (whole > (a.negative ? integer_bit : integer_bit - 1)) raise(fault_kind::invalid_operation);
    return a.negative ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
}

} // namespace ruxamo
