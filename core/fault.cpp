// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/fault.h"

namespace ruxamo {

const char* arith_fault::what() const noexcept {
    switch (kind_) {
    case fault_kind::division_by_zero: return "division by zero";
    case fault_kind::overflow: return "overflow";
    case fault_kind::invalid_operation: break;
    }
    return "invalid operation";
}

} // namespace ruxamo
