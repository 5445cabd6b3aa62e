// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Reading accumulates the digits and scales once by a power of ten; formatting
// finds the decimal exponent, takes an 18-digit string and rounds it half up.
#include "core/amount.h"

#include "core/scale.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace ruxamo {
namespace {

constexpr int field_width = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A = A * 10 + d. While A < 10^18, A * 10 + 9 stays below 2^64: a 64-bit
// integer holds A exactly, as the extended steps would, so both give the same A.
struct accumulator {
    std::uint64_t small = 0;
    extended big;
    bool is_big = false;

    void push(int d) {
        if (is_big || small >= 1'000'000'000'000'000'000ULL) {
            big = value() * 10 + d;
            is_big = true;
        } else {
            small = small * 10 + static_cast<unsigned>(d);
        }
    }
    extended value() const { return is_big ? big : extended::from_integer(small); }
};

std::string right_justified(const char* text, std::size_t length) {
    std::string out(std::max<std::size_t>(length, field_width), ' ');
    std::memcpy(out.data() + out.size() - length, text, length);
    return out;
}

// Writes value with exactly count digits, leading zeros kept, ending at end.
void write_digits(char* end, std::uint32_t value, int count) {
    for (; count > 0; --count, value /= 10) *--end = static_cast<char>('0' + value % 10);
}

// The digit string of y in [0, 16): N = y * 10^17 rounded to an integer, ties
// to even, is below 16 * 10^17: a lead digit of 0 or 1, then 18 digits whose
// first is the units digit of y. Room for the widest fixed form, 38 digits
// after the lead one.
using digit_string = std::array<char, 40>;

digit_string digits_of(extended y) {
    digit_string digits{};
    auto n = static_cast<std::uint64_t>(nearest_integer(y * detail::pow10_units[17]));
    constexpr std::uint64_t ten9 = 1'000'000'000, ten18 = ten9 * ten9;
    digits[0] = static_cast<char>('0' + n / ten18);
    n %= ten18;
    write_digits(&digits[10], static_cast<std::uint32_t>(n / ten9), 9);
    write_digits(&digits[19], static_cast<std::uint32_t>(n % ten9), 9);
    return digits;
}

// Adds one at digits[last], carrying leftwards; the lead digit is 0 or 1 and
// so never a 9.
void round_up_at(digit_string& digits, int last) {
    while (digits[last] == '9') digits[last--] = '0';
    ++digits[last];
}

// Eight significant digits rounded half up, the lead digit first when it is a
// "1", and a four-digit decimal exponent: always 16 characters.
std::string scientific_form(digit_string digits, int e, bool negative) {
    int first = digits[0] == '0' ? 1 : 0;
    if (digits[first + 8] >= '5') round_up_at(digits, first + 7);
    if (digits[0] != '0') first = 0; // the carry may have reached the lead digit
    std::string text = " d.dddddddE+eeee";
    if (negative) text[0] = '-';
    text[1] = digits[first];
    std::memcpy(&text[3], &digits[first + 1], 7);
    write_digits(&text[16], static_cast<std::uint32_t>(e + 1 - first), 4);
    return text;
}

} // namespace

amount_reading read_amount(std::string_view text) {
    std::size_t i = 0;
    auto next_is = [&](char c) { return i < text.size() && text[i] == c; };
    auto next_is_digit = [&] { return i < text.size() && is_digit(text[i]); };
    accumulator acc;
    // Malformed text: A as it stands, with neither sign nor power of ten, and
    // the 1-based position where reading stopped.
    auto malformed = [&] { return amount_reading{acc.value(), i + 1}; };

    // 1. Leading spaces, not tabs.
    while (next_is(' ')) ++i;

    // 2. An optional sign, applied last.
    bool negative = false;
    if (next_is('-') || next_is('+')) negative = text[i++] == '-';

    // 3. The mantissa: digits, then "." and digits, either run possibly empty;
    // every digit goes into A, and those after the point are counted in k.
    const std::size_t mantissa_start = i;
    for (; next_is_digit(); ++i) acc.push(text[i] - '0');
    std::size_t fraction_digits = 0;
    if (next_is('.')) {
        for (++i; next_is_digit(); ++i, ++fraction_digits) acc.push(text[i] - '0');
    }
    if (i == mantissa_start) return malformed(); // neither a digit nor the point

    // 4. An optional exponent X with at least one digit; saturating rather
    // than wrapping keeps a huge X huge.
    std::int64_t exponent = 0;
    if (next_is('e') || next_is('E')) {
        ++i;
        bool exponent_negative = false;
        if (next_is('-') || next_is('+')) exponent_negative = text[i++] == '-';
        if (!next_is_digit()) return malformed();
        for (; next_is_digit(); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), INT32_MAX);
        if (exponent_negative) exponent = -exponent;
    }

    // 5. The text must end here.
    if (i != text.size()) return malformed();

    // 6. A * 10^(X - k), then the sign. k is bounded by the text's length, so
    // n cannot overflow.
    const std::int64_t n = exponent - static_cast<std::int64_t>(fraction_digits);
    extended value = acc.value();
    if (n > max_scale_exponent || n < -max_scale_exponent) {
        // 10^n is beyond the extended range: it can only grow a value past it.
        if (n > 0 && value != 0) throw arith_fault(fault_kind::overflow);
        value = 0;
    } else {
        value = scale_pow10(value, static_cast<int>(n));
    }
    return {negative ? -value : value, 0};
}

extended parse_amount(std::string_view text) { return read_amount(text).value; }

std::string format_amount(extended x) {
    // 1. Infinities and NaN.
    if (x.isnan()) return right_justified("Nan", 3);
    if (x.isinf()) return right_justified(x.signbit() ? "-Inf" : "+Inf", 4);

    // 2. The sign bit, so that -0 and negatives rounding to zero show "-0.00".
    const bool negative = x.signbit();
    extended y = abs(x);

    // 3. Decimal exponent e: from 10 on, divide by 10^k with k = floor(log10(2^b))
    // for the binary exponent b, as log10_pow2 gives it (exact or one low),
    // until k is 0 and y lies in [1, 16). Below 10 y stays as it is.
    int e = 0;
    while (y >= 10) {
        const int k = log10_pow2(binary_exponent(y));
        if (k == 0) break;
        y = scale_pow10(y, -k);
        e += k;
    }

    // 4. From e = 36 on, the scientific form, from the same digit string.
    if (e >= 36) return scientific_form(digits_of(y), e, negative);

    // 5. The digit string.
    digit_string digits = digits_of(y);

    // 6. Keep the lead digit and e + 3 more: e + 1 integer digits and two
    // decimals. Past the 18 digits there is nothing to round, only zeros to
    // append; otherwise round half up on the decimal string.
    const int last = e + 3;
    if (last >= 18)
        std::fill(&digits[19], &digits[last + 1], '0');
    else if (digits[last + 1] >= '5')
        round_up_at(digits, last);

    // 7. The text: "-" before the first digit, the lead digit only when it is
    // a "1", the integer digits, ".", two decimals; spaces up to 16.
    char out[48];
    char* p = out;
    if (negative) *p++ = '-';
    p = std::copy(&digits[digits[0] == '0' ? 1 : 0], &digits[e + 2], p);
    *p++ = '.';
    p = std::copy(&digits[e + 2], &digits[e + 4], p);
    return right_justified(out, static_cast<std::size_t>(p - out));
}

} // namespace ruxamo
