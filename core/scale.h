// Scaling by a power of ten, shared by reading and formatting so that both
// round the same way.
#pragma once

namespace ruxamo {

// Largest |n| that scale_pow10 takes; 10^5120 is beyond the extended range.
inline constexpr int max_scale_exponent = 5119;

// value * 10^n for n > 0, value / 10^-n for n < 0, |n| <= max_scale_exponent.
// |n| = a + 32*b + 512*c: the value is multiplied or divided by 10^a, then by
// 10^(32*b) when b != 0, then by 10^(512*c) when c != 0; each factor is the
// power of ten rounded to extended and each step rounds. So a typical amount
// with under 28 decimals takes a single division by an exact power of ten.
// Throws arith_fault(overflow) when a product leaves the extended range.
long double scale_pow10(long double value, int n);

} // namespace ruxamo
