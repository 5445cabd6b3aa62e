// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/commands.h"

#include "core/solver.h"
#include "ui/texts.h"

namespace ruxamo::ui {

void form_create() {
    msg_too_few = too_few_text;
    msg_too_many = too_many_text;
    msg_ttc = ttc_text;
}

calculation calculate_fields(std::string_view hta, std::string_view tva, std::string_view mtv,
                             std::string_view ttc) {
    const outcome result = calculate(hta, tva, mtv, ttc);
    if (const auto* texts = std::get_if<std::array<std::string, 4>>(&result))
        return results{*texts, results_read_out(*texts)};
    if (const auto* bad = std::get_if<unreadable>(&result)) {
        // Kept in the order of the field enum, because bad->field both indexes this array and is
        // cast to field: 2 picks mtv's text and field::mtv.
        const std::string_view typed[4] = {hta, tva, mtv, ttc};
        return unreadable_message(static_cast<field>(bad->field), typed[bad->field], bad->position);
    }
    // Only the message string is left. std::get throws for any other alternative, so a new one in
    // outcome needs its own branch above.
    return std::get<std::string>(result);
}

std::string reset_field(field f) { return reset_read_out(f); }

} // namespace ruxamo::ui
