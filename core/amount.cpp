// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/amount.h"

#include "core/checked.h"
#include "core/scale.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace ruxamo {
namespace {

constexpr int field_width = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Up to this value A * 10 + 9 stays below 2^64: integer accumulation is then
// exact, and so would each rounded extended step be, so both give the same A.
constexpr std::uint64_t exact_accumulator_limit = 1'000'000'000'000'000'000ULL;

struct accumulator {
    std::uint64_t small = 0;
    long double big = 0;
    bool is_big = false;

    void push(int d) {
        if (!is_big) {
            if (small < exact_accumulator_limit) {
                small = small * 10 + static_cast<unsigned>(d);
                return;
            }
            big = static_cast<long double>(small);
            is_big = true;
        }
        big = checked::mul(big, 10.0L);
        big = checked::add(big, static_cast<long double>(d));
    }
    long double value() const { return is_big ? big : static_cast<long double>(small); }
};

constexpr std::uint64_t pow10_u64[19] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
};

// The unbiased binary exponent, read from the stored bits.
int stored_exponent(const long double& y) {
    unsigned char bytes[sizeof y];
    std::memcpy(bytes, &y, sizeof y);
    const unsigned biased = (bytes[9] & 0x7Fu) << 8 | bytes[8];
    return static_cast<int>(biased) - 16383;
}

// Rounds 0 <= p < 2^63 to an integer, ties to even (the x87 default).
std::uint64_t round_to_integer(long double p) {
#if defined(__x86_64__) || defined(__i386__)
    // One fistp, whose integer store a load forwards at once; llrint is a
    // library call in strict ISO mode.
    std::int64_t n;
    __asm__("fistpll %0" : "=m"(n) : "t"(p) : "st");
    return static_cast<std::uint64_t>(n);
#else
    return static_cast<std::uint64_t>(std::llrint(p));
#endif
}

// floor(log2(y)) for 1 <= y < 2^62: counts the bits of y rounded to an
// integer, which stays out of memory: reading the exponent bytes back from an
// 80-bit store cannot be forwarded and stalls the pipeline.
int small_binary_exponent(long double y) {
    const std::uint64_t r = round_to_integer(y);
    int b = 63 - std::countl_zero(r);
    if ((r & (r - 1)) == 0 && y < static_cast<long double>(r)) --b; // rounded up to 2^(b+1)
    return b;
}

// Below 2^62 the first decimal step k = (b * 19728) >> 16 is the largest k
// with y >= decimal_step_thresholds[k]: the power of two at which k is reached.
// Floats, loaded without the microcoded 80-bit load.
constexpr auto decimal_step_thresholds = [] {
    std::array<float, 19> thresholds{};
    float power = 1;
    for (unsigned b = 0, k = 0; b < 62; ++b, power *= 2) {
        if ((b * 19728u) >> 16 > k) thresholds[++k] = power;
    }
    return thresholds;
}();

// The decimal exponent steps of format_amount: y / 10^k, k from y's binary
// exponent b as the upper 16 bits of b * 19728 (19728 / 2^16 standing for
// log10(2)), until y < 16. Out of line, as stored_exponent takes y's address,
// which would keep y in memory in the caller too.
[[gnu::noinline]] long double scale_below_16(long double y, int& e) {
    while (y >= 16) {
        const int b = y >= 0x1p62L ? stored_exponent(y) : small_binary_exponent(y);
        const int k = static_cast<int>((static_cast<std::uint32_t>(b) * 19728u) >> 16);
        y = scale_pow10(y, -k);
        e += k;
    }
    return y;
}

// The number of decimal digits of value, at least one.
int decimal_digits(std::uint64_t value) {
    int digits = 1;
    while (digits < 19 && value >= pow10_u64[digits]) ++digits;
    return digits;
}

// Writes value's decimal digits, at least min_digits of them, ending at end;
// returns where they start.
char* write_digits(char* end, std::uint64_t value, int min_digits) {
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    char* p = end;
    while (value >= 100) {
        const auto pair = static_cast<unsigned>(value % 100);
        value /= 100;
        p -= 2;
        std::memcpy(p, pairs + 2 * pair, 2);
    }
    if (value >= 10) {
        p -= 2;
        std::memcpy(p, pairs + 2 * value, 2);
    } else {
        *--p = static_cast<char>('0' + value);
    }
    while (end - p < min_digits) *--p = '0';
    return p;
}

std::string right_justified(const char* text, const char* end) {
    const auto length = static_cast<std::size_t>(end - text);
    std::string out(length < field_width ? field_width : length, ' ');
    std::memcpy(out.data() + out.size() - length, text, length);
    return out;
}

std::string right_justified(const char* text) {
    return right_justified(text, text + std::strlen(text));
}

// The lead digit, then the 18 digits of n.
void digit_string(char* digits, bool lead_one, std::uint64_t n) {
    digits[0] = lead_one ? '1' : '0';
    write_digits(digits + 19, n, 18);
}

// Adds one at digits[last], carrying leftwards; digits[0] is never a 9.
void round_up_at(char* digits, int last) {
    while (digits[last] == '9') digits[last--] = '0';
    ++digits[last];
}

// The kept digits, lead included, as one integer rounded half up on the decimal
// string; a carry out of the kept digits lands in the lead digit by itself.
template <int E>
std::uint64_t kept_digits(std::uint64_t n, bool lead_one) {
    constexpr std::uint64_t dropped = pow10_u64[15 - E];
    std::uint64_t kept = n / dropped;
    if (n % dropped >= dropped / 2) ++kept;
    return (lead_one ? pow10_u64[E + 3] : 0) + kept;
}

template <int... E>
std::uint64_t kept_digits(int e, std::uint64_t n, bool lead_one, std::integer_sequence<int, E...>) {
    // A chain of tests rather than a table of pointers, so that each division
    // by a constant is inlined.
    std::uint64_t kept = 0;
    static_cast<void>(((e == E && (kept = kept_digits<E>(n, lead_one), true)) || ...));
    return kept;
}

// The widest e for which the kept digits fit one 64-bit integer.
constexpr int max_integer_exponent = 14;

} // namespace

amount_reading read_amount(std::string_view text) {
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == ' ') ++i;

    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

    accumulator acc;
    bool has_mantissa = false;
    for (; i < length && is_digit(text[i]); ++i) {
        acc.push(text[i] - '0');
        has_mantissa = true;
    }
    std::size_t fraction_digits = 0;
    if (i < length && text[i] == '.') {
        has_mantissa = true;
        for (++i; i < length && is_digit(text[i]); ++i) {
            acc.push(text[i] - '0');
            ++fraction_digits;
        }
    }
    if (!has_mantissa) return {acc.value(), i + 1};

    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < length && (text[i] == '-' || text[i] == '+')) exponent_negative = text[i++] == '-';
        if (i == length || !is_digit(text[i])) return {acc.value(), i + 1};
        constexpr std::int64_t saturated = INT32_MAX;
        for (; i < length && is_digit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > saturated) exponent = saturated;
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (i != length) return {acc.value(), i + 1};

    // fraction_digits is bounded by the text's length, so n cannot overflow.
    const std::int64_t n = exponent - static_cast<std::int64_t>(fraction_digits);
    long double value = acc.value();
    if (n > max_scale_exponent || n < -max_scale_exponent) {
        if (n > 0 && value != 0) checked::raise(fault_kind::overflow);
        value = 0;
    } else {
        value = scale_pow10(value, static_cast<int>(n));
    }
    return {negative ? -value : value, 0};
}

long double parse_amount(std::string_view text) { return read_amount(text).value; }

std::string format_amount(long double x) {
    if (std::isnan(x)) return right_justified("Nan");
    if (std::isinf(x)) return right_justified(x < 0 ? "-Inf" : "+Inf");

    // A comparison, in a register: the argument's bytes come from an 80-bit
    // store, which a narrower load cannot forward, and fxam's answer comes
    // through the slow fnstsw. Only a zero needs its sign bit.
    const bool negative = x < 0 || (x == 0 && std::signbit(x));
    long double y = std::fabs(x);

    // Decimal exponent: scale y into [1, 16), 19728 / 2^16 standing for log10(2).
    int e = 0;
    if (y >= 16 && y < 0x1p62L) {
        // The first step for amounts, k <= 18: k from comparisons, which the
        // branch predictor takes off the path to the division, and
        // scale_pow10(y, -k) is this one division.
        e = 1;
        while (e < 18 && y >= decimal_step_thresholds[e + 1]) ++e;
        y /= detail::pow10_doubles[e];
    }
    // k = 0 exactly when the binary exponent is below 4, that is y < 16.
    if (y >= 16) y = scale_below_16(y, e);

    // y * 10^17 as an integer: a lead digit, then 18 digits whose first is the
    // units digit of y.
    std::uint64_t n = round_to_integer(y * 1e17L);
    constexpr std::uint64_t ten18 = pow10_u64[18];
    const bool lead_one = n >= ten18;
    if (lead_one) n -= ten18;

    if (e <= max_integer_exponent) {
        // Keep e + 1 integer digits and two decimals, rounded half up.
        const std::uint64_t kept = kept_digits(
            e, n, lead_one, std::make_integer_sequence<int, max_integer_exponent + 1>{});
        // Up to 13 characters before the point fit the field. The digits go
        // straight into the string: copying them from a local buffer would load
        // 16 bytes just written by narrower stores, which cannot be forwarded.
        const std::uint64_t whole = kept / 100;
        const bool fits = whole < pow10_u64[negative ? 12 : 13];
        std::string text =
            fits ? std::string(field_width, ' ')
                 : std::string(static_cast<std::size_t>(decimal_digits(whole) + 3 + negative), ' ');
        char* p = write_digits(text.data() + text.size(), kept % 100, 2);
        *--p = '.';
        p = write_digits(p, whole, 1);
        if (negative) *--p = '-';
        return text;
    }

    char out[48];
    // Room for a lead digit and 37 more: the widest fixed form.
    char digits[40];
    digit_string(digits, lead_one, n);

    if (e >= 36) {
        // Eight significant digits; a lead "1" is the first of them.
        int first = lead_one ? 0 : 1;
        int exponent = lead_one ? e + 1 : e;
        if (digits[first + 8] >= '5') {
            round_up_at(digits, first + 7);
            if (first == 1 && digits[0] == '1') {
                first = 0;
                ++exponent;
            }
        }
        char* p = out;
        *p++ = negative ? '-' : ' ';
        *p++ = digits[first];
        *p++ = '.';
        std::memcpy(p, digits + first + 1, 7);
        p += 7;
        *p++ = 'E';
        *p++ = '+';
        write_digits(p + 4, static_cast<std::uint64_t>(exponent), 4);
        return std::string(out, p + 4);
    }

    // Sixteen integer digits or more: every kept digit is one of the 18, or a
    // zero after them, so nothing is rounded.
    const int last = e + 3;
    std::memset(digits + 19, '0', static_cast<std::size_t>(last - 18));
    char* p = out;
    if (negative) *p++ = '-';
    const int first = lead_one ? 0 : 1;
    const int integer_digits = e + 2 - first;
    std::memcpy(p, digits + first, static_cast<std::size_t>(integer_digits));
    p += integer_digits;
    *p++ = '.';
    *p++ = digits[e + 2];
    *p++ = digits[e + 3];
    return right_justified(out, p);
}

} // namespace ruxamo
