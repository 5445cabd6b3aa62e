// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Arithmetic faults: division by zero, overflow and invalid operation stop a
// calculation; underflow and inexact results never do.
#pragma once

#include <exception>

namespace ruxamo {

enum class fault_kind { division_by_zero, overflow, invalid_operation };

class arith_fault : public std::exception {
public:
    explicit arith_fault(fault_kind kind) noexcept : kind_(kind) {}

    fault_kind kind() const noexcept { return kind_; }

    // "division by zero", "overflow" or "invalid operation"; the window has
    // its own words for the user.
    const char* what() const noexcept override;

private:
    fault_kind kind_;
};

} // namespace ruxamo
