// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Stands in for the solver until the core builds for WebAssembly: its
// interface, no arithmetic.
#include "core/solver.h"

namespace ruxamo {

long double val_hta, val_tva, val_mtv, val_ttc;
std::string msg_too_few, msg_too_many, msg_ttc;

outcome calculate(std::string_view, std::string_view, std::string_view, std::string_view) {
    return std::string("Calcul indisponible dans cette version.");
}

} // namespace ruxamo
