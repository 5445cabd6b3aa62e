// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/texts.h"

#include "settings.h"

#include <cstdio>

namespace ruxamo::ui {

namespace {

// French typography: « and » hold their text with no-break spaces, and a
// colon has one before it, so that no line starts or ends inside a quote.
constexpr char nbsp[] = "\u00A0";

// How the refusal names the character: itself when printable, else its code.
std::string describe_character(std::string_view rest) {
    // The longest code written here is like "U+007F", six characters and the terminator, so
    // sixteen are ample.
    char code[16];
    // Needs a non-empty rest. Where plain char is signed, a byte such as 0xC3 would be negative
    // and pass for a control character in the tests below; the cast prevents that.
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c == ' ') return "l'espace";
    // A tab, for example, is named "U+0009", since it would show as nothing between the quotes.
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(code, sizeof code, "U+%04X", c);
        return std::string("le caractère de contrôle ") + code;
    }
    if (c < 0x80) return std::string("le caractère «") + nbsp + static_cast<char>(c) + nbsp + "»";
    // Quotes the whole UTF-8 sequence: for "é", bytes C3 A9, the length is 2. A length of 0 falls
    // through to the raw byte, as "0xFF".
    if (const std::size_t length = platform::utf8_length(rest))
        return std::string("le caractère «") + nbsp + std::string(rest.substr(0, length)) + nbsp +
               "»";
    std::snprintf(code, sizeof code, "0x%02X", c);
    return std::string("l'octet invalide ") + code;
}

} // namespace

const std::string& farewell_text() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const std::string text =
        std::string("Merci d'utiliser le programme RUXAMO.") + line_break + "A bientôt.";
    return text;
}

const std::string& usage_text() {
    static const std::string text =
        std::string("Entrer deux valeurs, et deux seulement, pour calculer les autres.") +
        line_break + "Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui." + line_break +
        line_break + "Copier - coller possible par clic droit";
    return text;
}

const std::string& about_text() {
    static const std::string text = std::string("Programme RUXAMO") + line_break + "Version " +
                                    settings::version + line_break + settings::about_author;
    return text;
}

// Taken from the label in the layout, so a changed label also changes the button names, the
// read-outs and the refusals.
std::string field_name(field f) { return without_mnemonic(control_of(field_label(f)).text); }

std::string reset_button_name(field f) { return "Remettre à zéro : " + field_name(f); }

std::string reset_button_description(field f) { return "Vide le champ " + field_name(f); }

std::string results_read_out(const std::array<std::string, 4>& texts) {
    std::string said;
    for (field f : fields) {
        // The enum value is the index, so texts must be ordered by field value, from 0 to 3.
        std::string_view text = texts[static_cast<int>(f)];
        const auto first = text.find_first_not_of(' ');
        // The npos test matters: substr(npos) would throw on a text of spaces only.
        text = first == text.npos ? std::string_view() : text.substr(first);
        // "  19.60 " is now "19.60 ", whose last non-space is at 4, so five characters stay. For
        // an empty text, npos + 1 wraps to 0 and nothing is taken.
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        if (!said.empty()) said += ", ";
        said += field_name(f) + " " + std::string(text);
    }
    return said;
}

std::string reset_read_out(field f) { return field_name(f) + " vidé"; }

std::string unreadable_message(field f, std::string_view text, std::size_t position) {
    std::string message =
        std::string("Valeur illisible dans «") + nbsp + field_name(f) + nbsp + "»" + nbsp + ": ";
    // Keeps position - 1 inside the text: 0 would wrap round, and "12." with position 4 has no
    // character to name. For "19,6" and 3, the rest passed on is ",6".
    if (position > text.size() || position == 0)
        message += "un chiffre manque en position " + std::to_string(position) + ".";
    else
        message += describe_character(text.substr(position - 1)) + " en position " +
                   std::to_string(position) + " n'est pas admis.";
    message += line_break;
    message += std::string("Le séparateur décimal est le point «") + nbsp + "." + nbsp + "».";
    return message;
}

} // namespace ruxamo::ui
