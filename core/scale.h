// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Scaling by a power of ten, shared by reading and formatting so that both
// round the same way.
#pragma once

#include "core/extended.h"

#include <cassert>
#include <cstdint>

namespace ruxamo {

// Largest |n| that scale_pow10 takes; 10^5120 is beyond the extended range.
inline constexpr int max_scale_exponent = 5119;

namespace detail {
// 10^a, 10^(32*b) and 10^(512*c), each rounded to extended, as bit patterns;
// the tests check them against the x87 unit's own long double literals.
// clang-format off
inline constexpr extended pow10_units[32] = {
    extended::from_bits(0x3fff, 0x8000000000000000), // 10^0
    extended::from_bits(0x4002, 0xa000000000000000), // 10^1
    extended::from_bits(0x4005, 0xc800000000000000), // 10^2
    extended::from_bits(0x4008, 0xfa00000000000000), // 10^3
    extended::from_bits(0x400c, 0x9c40000000000000), // 10^4
    extended::from_bits(0x400f, 0xc350000000000000), // 10^5
    extended::from_bits(0x4012, 0xf424000000000000), // 10^6
    extended::from_bits(0x4016, 0x9896800000000000), // 10^7
    extended::from_bits(0x4019, 0xbebc200000000000), // 10^8
    extended::from_bits(0x401c, 0xee6b280000000000), // 10^9
    extended::from_bits(0x4020, 0x9502f90000000000), // 10^10
    extended::from_bits(0x4023, 0xba43b74000000000), // 10^11
    extended::from_bits(0x4026, 0xe8d4a51000000000), // 10^12
    extended::from_bits(0x402a, 0x9184e72a00000000), // 10^13
    extended::from_bits(0x402d, 0xb5e620f480000000), // 10^14
    extended::from_bits(0x4030, 0xe35fa931a0000000), // 10^15
    extended::from_bits(0x4034, 0x8e1bc9bf04000000), // 10^16
    extended::from_bits(0x4037, 0xb1a2bc2ec5000000), // 10^17
    extended::from_bits(0x403a, 0xde0b6b3a76400000), // 10^18
    extended::from_bits(0x403e, 0x8ac7230489e80000), // 10^19
    extended::from_bits(0x4041, 0xad78ebc5ac620000), // 10^20
    extended::from_bits(0x4044, 0xd8d726b7177a8000), // 10^21
    extended::from_bits(0x4048, 0x878678326eac9000), // 10^22
    extended::from_bits(0x404b, 0xa968163f0a57b400), // 10^23
    extended::from_bits(0x404e, 0xd3c21bcecceda100), // 10^24
    extended::from_bits(0x4052, 0x84595161401484a0), // 10^25
    extended::from_bits(0x4055, 0xa56fa5b99019a5c8), // 10^26
    extended::from_bits(0x4058, 0xcecb8f27f4200f3a), // 10^27
    extended::from_bits(0x405c, 0x813f3978f8940984), // 10^28
    extended::from_bits(0x405f, 0xa18f07d736b90be5), // 10^29
    extended::from_bits(0x4062, 0xc9f2c9cd04674edf), // 10^30
    extended::from_bits(0x4065, 0xfc6f7c4045812296), // 10^31
};
inline constexpr extended pow10_32s[16] = {
    extended::from_bits(0x3fff, 0x8000000000000000), // 10^0
    extended::from_bits(0x4069, 0x9dc5ada82b70b59e), // 10^32
    extended::from_bits(0x40d3, 0xc2781f49ffcfa6d5), // 10^64
    extended::from_bits(0x413d, 0xefb3ab16c59b14a3), // 10^96
    extended::from_bits(0x41a8, 0x93ba47c980e98ce0), // 10^128
    extended::from_bits(0x4212, 0xb616a12b7fe617aa), // 10^160
    extended::from_bits(0x427c, 0xe070f78d3927556b), // 10^192
    extended::from_bits(0x42e7, 0x8a5296ffe33cc930), // 10^224
    extended::from_bits(0x4351, 0xaa7eebfb9df9de8e), // 10^256
    extended::from_bits(0x43bb, 0xd226fc195c6a2f8c), // 10^288
    extended::from_bits(0x4426, 0x81842f29f2cce376), // 10^320
    extended::from_bits(0x4490, 0x9fa42700db900ad2), // 10^352
    extended::from_bits(0x44fa, 0xc4c5e310aef8aa17), // 10^384
    extended::from_bits(0x4564, 0xf28a9c07e9b09c59), // 10^416
    extended::from_bits(0x45cf, 0x957a4ae1ebf7f3d4), // 10^448
    extended::from_bits(0x4639, 0xb83ed8dc0795a262), // 10^480
};
inline constexpr extended pow10_512s[10] = {
    extended::from_bits(0x3fff, 0x8000000000000000), // 10^0
    extended::from_bits(0x46a3, 0xe319a0aea60e91c7), // 10^512
    extended::from_bits(0x4d48, 0xc976758681750c17), // 10^1024
    extended::from_bits(0x53ed, 0xb2b8353b3993a7e4), // 10^1536
    extended::from_bits(0x5a92, 0x9e8b3b5dc53d5de5), // 10^2048
    extended::from_bits(0x6137, 0x8ca554c020a1f0a6), // 10^2560
    extended::from_bits(0x67db, 0xf9895d25d88b5a8b), // 10^3072
    extended::from_bits(0x6e80, 0xdd5dc8a2bf27f3f8), // 10^3584
    extended::from_bits(0x7525, 0xc46052028a20979b), // 10^4096
    extended::from_bits(0x7bca, 0xae3511626ed559f0), // 10^4608
};
// clang-format on
} // namespace detail

// value * 10^n for n > 0, value / 10^-n for n < 0, |n| <= max_scale_exponent.
// |n| = a + 32*b + 512*c: the value is multiplied or divided by 10^a, then by
// 10^(32*b) when b != 0, then by 10^(512*c) when c != 0; each factor is the
// power of ten rounded to extended and each step rounds. So a typical amount
// with under 28 decimals takes a single division by an exact power of ten.
// Throws arith_fault(overflow) when a product leaves the extended range.
inline extended scale_pow10(extended value, int n) {
    using namespace detail;
    assert(n >= -max_scale_exponent && n <= max_scale_exponent); // c indexes pow10_512s
    if (n == 0) return value;
    auto step = [&](extended factor) { value = n > 0 ? value * factor : value / factor; };
    const unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    const unsigned a = m % 32, b = m / 32 % 16, c = m / 512;
    step(pow10_units[a]);
    if (b != 0) step(pow10_32s[b]);
    if (c != 0) step(pow10_512s[c]);
    return value;
}

// floor(log10(2^e)), or one less, for 0 <= e <= 16383 (the binary exponents
// of extended values from 1 up): the upper 16 bits of the 32-bit product
// e * 19728. 19728 / 2^16 is 4.6e-6 below log10(2), so e * 19728 / 2^16 falls
// at most 0.08 short of e * log10(2). Exact at both ends: 0 and 4931.
constexpr int log10_pow2(int e) {
    assert(e >= 0 && e <= 16383);
    return static_cast<int>(static_cast<std::uint32_t>(e) * 19728u >> 16);
}

} // namespace ruxamo
