// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/solver.h"

#include "core/amount.h"
#include "core/checked.h"

#include <cstdio>

namespace ruxamo {

long double val_hta, val_tva, val_mtv, val_ttc;
std::string msg_too_few, msg_too_many, msg_ttc;

namespace {

// The nearest extended value to 0.01: a percentage becomes a fraction by a
// multiplication, not a division by 100.
constexpr long double one_percent = 0.01L;

constexpr const char* field_labels[4] = {"Hors-taxe", "TVA (%)", "Montant TVA", "Montant TTC"};

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// read_amount without the call for an empty field, as two of the four usually
// are: zero, and blank, so its reading status does not matter.
amount_reading read_field(std::string_view text) {
    if (text.empty()) return {0, 0};
    return read_amount(text);
}

// Length of the UTF-8 sequence starting at text[0], or 0 when it is not one.
std::size_t utf8_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                         : lead >= 0xE0                ? 3
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                                                       : 0;
    if (lead >= 0xF5) length = 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

// How the refusal names the character: itself when printable, else its code.
std::string describe_character(std::string_view rest) {
    char code[16];
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c == ' ') return "l'espace";
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(code, sizeof code, "U+%04X", c);
        return std::string("le caractère de contrôle ") + code;
    }
    if (c < 0x80) return std::string("le caractère « ") + static_cast<char>(c) + " »";
    if (const std::size_t length = utf8_length(rest)) {
        return "le caractère « " + std::string(rest.substr(0, length)) + " »";
    }
    std::snprintf(code, sizeof code, "0x%02X", c);
    return std::string("l'octet invalide ") + code;
}

std::string malformed_message(int field, std::string_view text, std::size_t bad_pos) {
    std::string message = "Valeur illisible dans « ";
    message += field_labels[field];
    message += " » : ";
    if (bad_pos > text.size()) {
        message += "un chiffre manque en position " + std::to_string(bad_pos) + ".";
    } else {
        message += describe_character(text.substr(bad_pos - 1)) + " en position " +
                   std::to_string(bad_pos) + " n'est pas admis.";
    }
    message += "\n\rLe séparateur décimal est le point « . ».";
    return message;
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
            return malformed_message(i, texts[i], readings[i].bad_pos);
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

} // namespace ruxamo
