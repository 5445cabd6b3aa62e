// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The portable extended type against the x87 unit itself (long double here is
// that unit's 80-bit format): every result bit and every trap, on tens of
// millions of generated operand pairs per operation, plus the constants the
// core keeps as bit patterns.
#include "core/amount.h"
#include "core/extended.h"
#include "core/fault.h"
#include "core/scale.h"
#include "core/solver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "this test needs the x87 80-bit long double");

namespace {

using ruxamo::extended;
using ruxamo::fault_kind;

// Under the sanitizers each step is many times slower: a tenth of the pairs.
#if defined(__SANITIZE_ADDRESS__)
constexpr long pairs_per_operation = 1'000'000;
#else
constexpr long pairs_per_operation = 10'000'000;
#endif

long double to_hardware(extended x) {
    long double v = 0;
    const auto bytes = x.to_bytes();
    std::memcpy(&v, bytes.data(), bytes.size());
    return v;
}

extended from_hardware(long double v) {
    extended::bytes bytes;
    std::memcpy(bytes.data(), &v, bytes.size());
    return extended::from_bytes(bytes);
}

std::string hex(extended x) {
    char text[24];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

// A result, or the trap that the operation takes instead.
struct result {
    std::optional<fault_kind> fault;
    extended value;
    int truth = 0; // comparisons: two answers, one per bit
    std::int64_t integer = 0;
};

bool operator==(const result& a, const result& b) {
    if (a.fault != b.fault) return false;
    if (a.fault) return true;
    return a.value.to_bytes() == b.value.to_bytes() && a.truth == b.truth && a.integer == b.integer;
}

std::string describe(const result& r) {
    if (!r.fault)
        return hex(r.value) + " truth " + std::to_string(r.truth) + " integer " +
               std::to_string(r.integer);
    switch (*r.fault) {
    case fault_kind::division_by_zero: return "division by zero";
    case fault_kind::overflow: return "overflow";
    case fault_kind::invalid_operation: break;
    }
    return "invalid operation";
}

// The trap the x87 unit would take, from the flags it raised: only the three
// that are unmasked in the program are looked at.
constexpr int trapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

std::optional<fault_kind> hardware_fault() {
    const int flags = std::fetestexcept(trapped);
    if (flags == 0) return std::nullopt;
    std::feclearexcept(trapped);
    if (flags & FE_INVALID) return fault_kind::invalid_operation;
    if (flags & FE_DIVBYZERO) return fault_kind::division_by_zero;
    return fault_kind::overflow;
}

enum class operation { add, sub, mul, div, less, less_equal, equal, nearest };

// volatile keeps each operation where it is written, between the flag tests,
// and out of the compiler's constant folding.
result on_hardware(operation op, extended x, extended y) {
    volatile long double a = to_hardware(x), b = to_hardware(y);
    result r;
    switch (op) {
    case operation::add: r.value = from_hardware(a + b); break;
    case operation::sub: r.value = from_hardware(a - b); break;
    case operation::mul: r.value = from_hardware(a * b); break;
    case operation::div: r.value = from_hardware(a / b); break;
    case operation::less: r.truth = (a < b) | (a > b) << 1; break;
    case operation::less_equal: r.truth = (a <= b) | (a >= b) << 1; break;
    case operation::equal: r.truth = (a == b) | (a != b) << 1; break;
    case operation::nearest: r.integer = std::llrint(a); break;
    }
    r.fault = hardware_fault();
    return r;
}

result portable(operation op, extended a, extended b) {
    result r;
    try {
        switch (op) {
        case operation::add: r.value = a + b; break;
        case operation::sub: r.value = a - b; break;
        case operation::mul: r.value = a * b; break;
        case operation::div: r.value = a / b; break;
        case operation::less: r.truth = (a < b) | (a > b) << 1; break;
        case operation::less_equal: r.truth = (a <= b) | (a >= b) << 1; break;
        case operation::equal: r.truth = (a == b) | (a != b) << 1; break;
        case operation::nearest: r.integer = nearest_integer(a); break;
        }
    } catch (const ruxamo::arith_fault& fault) {
        r = result{};
        r.fault = fault.kind();
    }
    return r;
}

// Operands from every corner of the format. Fixed seeds: the same pairs on
// every run.
class operands {
public:
    explicit operands(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

    // A significand with its integer bit: all random, or only its top bits
    // (so that sums and products fall on ties), or a run of ones.
    std::uint64_t significand() {
        switch (below(6)) {
        case 0: return top_bit | next() >> below(64) << below(64);
        case 1: return top_bit | (next() & ~(~std::uint64_t{0} >> below(64)));
        case 2: return ~std::uint64_t{0} << below(64);
        case 3: return top_bit | (std::uint64_t{1} << below(63)) | (next() & 1);
        default: return top_bit | next();
        }
    }

    extended with_exponent(int field, bool negative) {
        const std::uint16_t sign = negative ? 0x8000 : 0;
        if (field <= 0) {
            // Denormals: the significand shifted down, integer bit gone.
            const int shift = std::min(1 - field, 64);
            const std::uint64_t m = shift >= 64 ? 1 : significand() >> shift;
            return extended::from_bits(sign, m == 0 ? 1 : m);
        }
        if (field >= 0x7fff) return extended::infinity(negative);
        return extended::from_bits(static_cast<std::uint16_t>(sign | field), significand());
    }

    extended special() {
        static const extended values[] = {
            extended(0),
            extended::infinity(),
            extended::quiet_nan(),
            extended::from_bits(0x7fff, 0xc000000000000001), // quiet NaN with a payload
            extended::from_bits(0x7fff, 0xffffffffffffffff),
            extended::from_bits(0x7fff, 0x8000000000000001), // signalling NaN
            extended::from_bits(0x7fff, 0xa000000000000000),
            extended::denorm_min(),
            extended::from_bits(0, 0x7fffffffffffffff), // largest denormal
            extended::from_bits(1, top_bit),            // smallest normal
            extended::from_bits(0, 0x8000000000000000), // pseudo-denormal
            extended::max(),
            extended(1),
            extended(2),
            extended(3),
            extended::from_bits(0x4000, 0x4000000000000000), // unnormal: refused
            extended::from_bits(0x7fff, 0),                  // pseudo-infinity: refused
            extended::from_bits(0x7fff, 0x4000000000000000), // pseudo-NaN: refused
        };
        const extended v = values[below(std::size(values))];
        return below(2) != 0 ? -v : v;
    }

    // Any exponent, one near 1, one at the ends of the range, or a special.
    extended any() {
        const bool negative = below(2) != 0;
        switch (below(8)) {
        case 0: return special();
        case 1: return with_exponent(below(70) - 65, negative);
        case 2: return with_exponent(0x7fff - 1 - below(70), negative);
        case 3:
        case 4: return with_exponent(0x3fff + below(200) - 100, negative);
        default: return with_exponent(below(0x7fff), negative);
        }
    }

    // The second operand of a pair, often tied to the first so that the
    // operation meets its edges: aligned or cancelling sums, products and
    // quotients just inside or outside the range or in the denormals.
    extended partner(operation op, extended a) {
        const int field = a.sign_exponent() & 0x7fff;
        const bool negative = below(2) != 0;
        switch (below(4)) {
        case 0: return any();
        case 1: return with_exponent(field + below(140) - 70, negative);
        default: break;
        }
        const int near = below(140) - 70;
        switch (op) {
        case operation::mul: // field_a + field_b - bias near the top or the bottom
            return with_exponent((below(2) != 0 ? 0x7ffe + 0x3fff : 1 + 0x3fff) - field + near,
                                 negative);
        case operation::div: // field_a - field_b + bias near the top or the bottom
            return with_exponent(field + 0x3fff - (below(2) != 0 ? 0x7ffe : 1) - near, negative);
        default: return with_exponent(field + below(4) - 2, negative);
        }
    }

private:
    static constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
    std::uint64_t state_;
};

// How the x87 results spread over the format, so a run shows what it covered.
struct coverage {
    long faults[3] = {}, denormals = 0, zeros = 0, infinities = 0, nans = 0, normals = 0;

    void count(const result& r) {
        if (r.fault) {
            ++faults[static_cast<int>(*r.fault)];
            return;
        }
        const unsigned field = r.value.sign_exponent() & 0x7fff;
        if (r.value.isnan())
            ++nans;
        else if (r.value.isinf())
            ++infinities;
        else if (field == 0)
            ++(r.value.significand() == 0 ? zeros : denormals);
        else
            ++normals;
    }
    std::string summary() const {
        return "normal " + std::to_string(normals) + ", denormal " + std::to_string(denormals) +
               ", zero " + std::to_string(zeros) + ", infinite " + std::to_string(infinities) +
               ", NaN " + std::to_string(nans) + ", division by zero " + std::to_string(faults[0]) +
               ", overflow " + std::to_string(faults[1]) + ", invalid " + std::to_string(faults[2]);
    }
};

// Runs `count` pairs through both and reports the first few differences.
void compare_operation(operation op, std::uint64_t seed, long count) {
    operands gen(seed);
    std::feclearexcept(FE_ALL_EXCEPT);
    int shown = 0;
    long mismatches = 0;
    coverage seen;
    for (long i = 0; i < count; ++i) {
        const extended a = gen.any();
        const extended b = gen.partner(op, a);
        const result expected = on_hardware(op, a, b);
        const result actual = portable(op, a, b);
        seen.count(expected);
        if (!(expected == actual)) {
            ++mismatches;
            if (shown++ < 10)
                ADD_FAILURE() << hex(a) << " , " << hex(b) << ": x87 " << describe(expected)
                              << ", portable " << describe(actual);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << count << " pairs";
    if (op < operation::less)
        std::printf("%ld pairs, x87 results: %s\n", count, seen.summary().c_str());
    else
        std::printf("%ld pairs, x87 invalid on %ld\n", count, seen.faults[2]);
}

TEST(ExtendedAgainstX87, Addition) { compare_operation(operation::add, 1, pairs_per_operation); }
TEST(ExtendedAgainstX87, Subtraction) { compare_operation(operation::sub, 2, pairs_per_operation); }
TEST(ExtendedAgainstX87, Multiplication) {
    compare_operation(operation::mul, 3, pairs_per_operation);
}
TEST(ExtendedAgainstX87, Division) { compare_operation(operation::div, 4, pairs_per_operation); }
// Each with its mirror: < with >, <= with >=, == with !=.
TEST(ExtendedAgainstX87, Less) { compare_operation(operation::less, 5, pairs_per_operation); }
TEST(ExtendedAgainstX87, LessOrEqual) {
    compare_operation(operation::less_equal, 6, pairs_per_operation);
}
TEST(ExtendedAgainstX87, Equal) { compare_operation(operation::equal, 7, pairs_per_operation); }

// Rounding to the nearest integer, ties to even, on values up to and past 2^63.
TEST(ExtendedAgainstX87, NearestInteger) {
    operands gen(8);
    std::feclearexcept(FE_ALL_EXCEPT);
    long mismatches = 0;
    for (long i = 0; i < pairs_per_operation; ++i) {
        const bool negative = gen.below(2) != 0;
        const extended a =
            gen.below(8) == 0 ? gen.any() : gen.with_exponent(0x3fff + gen.below(70) - 4, negative);
        const result expected = on_hardware(operation::nearest, a, a);
        const result actual = portable(operation::nearest, a, a);
        if (!(expected == actual) && mismatches++ < 10)
            ADD_FAILURE() << hex(a) << ": x87 " << describe(expected) << ", portable "
                          << describe(actual);
    }
    EXPECT_EQ(mismatches, 0);
}

// From 64-bit integers, and the binary exponent of finite values.
TEST(ExtendedAgainstX87, IntegersAndExponents) {
    operands gen(9);
    for (long i = 0; i < pairs_per_operation / 10; ++i) {
        const std::uint64_t n = gen.next() >> gen.below(64);
        const bool negative = gen.below(2) != 0;
        const long double hardware =
            negative ? -static_cast<long double>(n) : static_cast<long double>(n);
        ASSERT_EQ(hex(extended::from_integer(n, negative)), hex(from_hardware(hardware))) << n;
        const int small = static_cast<int>(static_cast<std::int32_t>(gen.next()));
        ASSERT_EQ(hex(extended(small)), hex(from_hardware(small))) << small;

        const extended x = gen.with_exponent(gen.below(0x7fff), negative);
        if (x.isinf()) continue;
        ASSERT_EQ(binary_exponent(x), std::ilogb(to_hardware(x))) << hex(x);
    }
}

// The constants the core holds as bit patterns are the x87's own literals.
TEST(ExtendedAgainstX87, PowersOfTenAreTheLiterals) {
    using namespace ruxamo::detail;
    const long double units[32] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
        1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
        1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
    };
    const long double thirty_twos[16] = {
        1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
        1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
    };
    const long double five_twelves[10] = {
        1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
    };
    for (int i = 0; i < 32; ++i) EXPECT_EQ(hex(pow10_units[i]), hex(from_hardware(units[i]))) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(hex(pow10_32s[i]), hex(from_hardware(thirty_twos[i]))) << 32 * i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(hex(pow10_512s[i]), hex(from_hardware(five_twelves[i]))) << 512 * i;
}

TEST(ExtendedAgainstX87, OnePercentIsTheLiteral) {
    // A rate of 1 % is 1 times the constant: the constant itself.
    ruxamo::calculate("100", "1", "", "");
    EXPECT_EQ(hex(ruxamo::val_tva), hex(from_hardware(0.01L)));
}

// glibc's strtold rounds correctly: every single-factor power of ten read.
TEST(ExtendedAgainstX87, ReadPowersOfTenAsStrtold) {
    for (int n = -5119; n <= 4932; ++n) {
        const int m = std::abs(n);
        if (!(m < 32 || (m % 32 == 0 && m < 512) || m % 512 == 0)) continue;
        const std::string text = "1e" + std::to_string(n);
        const std::string inverse = "1e" + std::to_string(-n);
        const long double expected = n >= 0 ? std::strtold(text.c_str(), nullptr)
                                            : 1.0L / std::strtold(inverse.c_str(), nullptr);
        EXPECT_EQ(hex(ruxamo::read_amount(text).value), hex(from_hardware(expected))) << text;
    }
}

// The whole reading, digit by digit on the x87 unit with strtold's powers.
TEST(ExtendedAgainstX87, ReadingAsTheHardwareReads) {
    operands gen(10);
    for (int round = 0; round < 20000; ++round) {
        const int length = 1 + gen.below(40);
        std::string digits;
        for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + gen.below(10));
        const int fraction = gen.below(length + 1);
        const int exponent = gen.below(1200) - 600;
        long double a = 0;
        for (char c : digits) a = a * 10 + (c - '0');
        const int n = exponent - fraction, m = std::abs(n);
        auto pow10 = [](int k) {
            return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
        };
        for (long double f : {pow10(m % 32), pow10(32 * (m / 32 % 16)), pow10(512 * (m / 512))})
            a = n > 0 ? a * f : a / f;
        const std::string text = digits.substr(0, length - fraction) + "." +
                                 digits.substr(length - fraction) + "e" + std::to_string(exponent);
        ASSERT_EQ(hex(ruxamo::read_amount(text).value), hex(from_hardware(a))) << text;
    }
}

} // namespace
