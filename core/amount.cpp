#include "core/amount.h"

#include "core/checked.h"
#include "core/scale.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

std::string right_justified(const char* text, std::size_t length) {
    std::string out;
    if (length < field_width) out.assign(field_width - length, ' ');
    out.append(text, length);
    return out;
}

int binary_exponent(long double y) {
    unsigned char bytes[sizeof y];
    std::memcpy(bytes, &y, sizeof y);
    const unsigned biased = (bytes[9] & 0x7Fu) << 8 | bytes[8];
    return static_cast<int>(biased) - 16383;
}

// Adds one at digits[last], carrying leftwards; digits[0] is never a 9.
void round_up_at(char* digits, int last) {
    while (digits[last] == '9') digits[last--] = '0';
    ++digits[last];
}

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
    if (std::isnan(x)) return right_justified("Nan", 3);
    if (std::isinf(x)) return right_justified(x < 0 ? "-Inf" : "+Inf", 4);

    const bool negative = std::signbit(x);
    long double y = std::fabs(x);

    // Decimal exponent: scale y into [1, 16), 19728 / 2^16 standing for log10(2).
    int e = 0;
    if (y >= 10) {
        for (;;) {
            const auto b = static_cast<std::uint32_t>(binary_exponent(y));
            const int k = static_cast<int>((b * 19728u) >> 16);
            if (k == 0) break;
            y = scale_pow10(y, -k);
            e += k;
        }
    }

    // The lead digit, then 18 digits whose first is the units digit of y.
    // Room for the widest fixed form: a lead digit and 37 more.
    char digits[40];
    auto n = static_cast<std::uint64_t>(std::llrint(y * 1e17L));
    constexpr std::uint64_t ten18 = 1'000'000'000'000'000'000ULL;
    digits[0] = '0';
    if (n >= ten18) {
        digits[0] = '1';
        n -= ten18;
    }
    for (int j = 18; j >= 1; --j) {
        digits[j] = static_cast<char>('0' + n % 10);
        n /= 10;
    }

    char out[48];
    char* p = out;

    if (e >= 36) {
        // Eight significant digits; a lead "1" is the first of them.
        int first = digits[0] == '1' ? 0 : 1;
        int exponent = digits[0] == '1' ? e + 1 : e;
        if (digits[first + 8] >= '5') {
            round_up_at(digits, first + 7);
            if (first == 1 && digits[0] == '1') {
                first = 0;
                ++exponent;
            }
        }
        *p++ = negative ? '-' : ' ';
        *p++ = digits[first];
        *p++ = '.';
        std::memcpy(p, digits + first + 1, 7);
        p += 7;
        *p++ = 'E';
        *p++ = '+';
        for (int div = 1000; div >= 1; div /= 10) *p++ = static_cast<char>('0' + exponent / div % 10);
        return std::string(out, p);
    }

    // Keep the lead digit and e + 3 more: e + 1 integer digits and two decimals.
    const int last = e + 3;
    if (last >= 18) {
        std::memset(digits + 19, '0', static_cast<std::size_t>(last - 18));
    } else if (digits[last + 1] >= '5') {
        round_up_at(digits, last);
    }
    if (negative) *p++ = '-';
    const int first = digits[0] == '0' ? 1 : 0;
    const int integer_digits = e + 2 - first;
    std::memcpy(p, digits + first, static_cast<std::size_t>(integer_digits));
    p += integer_digits;
    *p++ = '.';
    *p++ = digits[e + 2];
    *p++ = digits[e + 3];
    return right_justified(out, static_cast<std::size_t>(p - out));
}

} // namespace ruxamo
