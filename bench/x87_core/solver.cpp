// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core as it was on the x87 unit's long double, kept for the benchmark only.
#include "bench/x87_core/solver.h"

#include "bench/x87_core/amount.h"
#include "bench/x87_core/checked.h"

namespace ruxamo::x87 {

long double val_hta, val_tva, val_mtv, val_ttc;
std::string msg_too_few, msg_too_many, msg_ttc;

namespace {

// The nearest extended value to 0.01: a percentage becomes a fraction by a
// multiplication, not a division by 100.
constexpr long double one_percent = 0.01L;

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// read_amount without the call for an empty field, as two of the four usually
// are: zero, and blank, so its reading status does not matter.
amount_reading read_field(std::string_view text) {
    if (text.empty()) return {0, 0};
    return read_amount(text);
}

} // namespace

outcome calculate(std::string_view hta, std::string_view tva, std::string_view mtv,
                  std::string_view ttc) {
    using namespace checked;

    // All four are read, in order, before anything is tested.
    const std::string_view texts[4] = {hta, tva, mtv, ttc};
    const amount_reading readings[4] = {read_field(hta), read_field(tva), read_field(mtv),
                                        read_field(ttc)};

    val_hta = readings[0].value;
    val_tva = mul(readings[1].value, one_percent);
    val_mtv = readings[2].value;
    val_ttc = readings[3].value;

    for (int i = 0; i < 4; ++i) {
        if (readings[i].bad_pos != 0 && !is_blank(texts[i]))
            return unreadable{i, readings[i].bad_pos};
    }

    const bool has_hta = val_hta != 0, has_tva = val_tva != 0;
    const bool has_mtv = val_mtv != 0, has_ttc = val_ttc != 0;
    const int given = has_hta + has_tva + has_mtv + has_ttc;
    if (given <= 1) return msg_too_few;
    if (given >= 3) return msg_too_many;

    if (!has_hta && !has_mtv) {
        val_hta = div(val_ttc, add(val_tva, 1));
        val_mtv = mul(val_tva, val_hta);
    } else if (!has_mtv && !has_ttc) {
        val_mtv = mul(val_tva, val_hta);
        val_ttc = mul(val_hta, add(val_tva, 1));
    } else if (!has_mtv && !has_tva) {
        val_tva = sub(div(val_ttc, val_hta), 1);
        val_mtv = sub(val_ttc, val_hta);
    } else if (!has_hta && !has_ttc) {
        val_hta = div(val_mtv, val_tva);
        val_ttc = add(val_mtv, val_hta);
    } else if (!has_tva && !has_ttc) {
        val_tva = div(val_mtv, val_hta);
        val_ttc = add(val_mtv, val_hta);
    } else {
        if (!(val_ttc > val_mtv)) return msg_ttc;
        val_hta = sub(val_ttc, val_mtv);
        val_tva = div(val_mtv, sub(val_ttc, val_mtv));
    }

    return std::array<std::string, 4>{format_amount(val_hta), format_amount(mul(val_tva, 100)),
                                      format_amount(val_mtv), format_amount(val_ttc)};
}

} // namespace ruxamo::x87
