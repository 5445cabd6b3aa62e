// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core as it was on the x87 unit's long double, kept for the benchmark only.
// Extended arithmetic that raises arith_fault where the x87 unit would trap:
// explicit tests on operands and results, so detection does not depend on
// signal handlers or on status flags surviving the optimiser.
#pragma once

#include "core/fault.h"

#include <cmath>

namespace ruxamo::x87::checked {

[[noreturn]] inline void raise(fault_kind kind) { throw arith_fault(kind); }

// Operands are always finite here, so an infinite result is an overflow and a
// NaN an invalid operation.
inline long double result(long double r) {
    if (std::isnan(r)) raise(fault_kind::invalid_operation);
    if (std::isinf(r)) raise(fault_kind::overflow);
    return r;
}

inline long double add(long double a, long double b) { return result(a + b); }
inline long double sub(long double a, long double b) { return result(a - b); }
inline long double mul(long double a, long double b) { return result(a * b); }

inline long double div(long double a, long double b) {
    if (b == 0) raise(a == 0 ? fault_kind::invalid_operation : fault_kind::division_by_zero);
    return result(a / b);
}

} // namespace ruxamo::x87::checked
