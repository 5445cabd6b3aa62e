// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/texts.h"

#include "core/fault.h"

#include <algorithm>

namespace ruxamo::platform {

namespace {

// Lower case from byte `from` on: ASCII, and Latin-1's "À".."Þ" but "×".
void lower_case(std::string& text, std::size_t from = 0) {
    // A `from` past the end changes nothing, as for an empty title with `from` 1.
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + 0x20);
        // 0 at the end of the text, so a cut-off 0xC3 stays as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // "É" is C3 89 and becomes C3 A9, "é". The extra step of `i` passes over the byte just
        // written.
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
            text[++i] = static_cast<char>(next + 0x20);
    }
}

} // namespace

std::size_t utf8_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xC1 and 0xF5 to 0xFF start no valid sequence and give 0.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                               : lead >= 0xE0 && lead < 0xF0  ? 3
                               : lead >= 0xC2 && lead < 0xE0  ? 2
                                                              : 0;
    // A sequence cut short by the end of the text counts as none.
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string fault_text(const std::exception& fault) {
    // The pointer form of the cast gives null for other exceptions instead of throwing.
    const auto* arith = dynamic_cast<const arith_fault*>(&fault);
    if (!arith) return std::string(fault.what()) + ".";
    switch (arith->kind()) {
    case fault_kind::division_by_zero: return "Division flottante par zéro.";
    case fault_kind::overflow: return "Débordement flottant.";
    case fault_kind::invalid_operation: break;
    }
    return "Opération flottante incorrecte.";
}

std::string application_title(std::string_view program_file) {
    const auto folder_end = program_file.find_last_of("/\\");
    std::string_view name =
        folder_end == program_file.npos ? program_file : program_file.substr(folder_end + 1);
    // Without a "." find gives npos and the whole name stays; ".profile" gives an empty title.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    // The first letter, one byte or two, stays as found.
    lower_case(title, !title.empty() && (title[0] & 0xE0) == 0xC0 ? 2 : 1);
    return title;
}

mnemonic read_mnemonic(std::string_view text) {
    mnemonic m;
    bool marked = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Chosen anew for each character, since `marked` changes on the way.
        std::string& out = marked ? m.after : m.before;
        if (text[i] != '&' || i + 1 == text.size()) {
            out += text[i];
        } else if (text[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (marked) {
            // A second marker: its character shows, unmarked.
        } else {
            // A byte that starts no sequence is marked alone.
            const std::size_t length = std::max<std::size_t>(1, utf8_length(text.substr(i + 1)));
            m.letter = text.substr(i + 1, length);
            marked = true;
            // Ends on the letter's last byte, and the loop steps past it. In "R&&D &été" the
            // marker is byte 5 and "é" takes two, so `i` becomes 7 and reading goes on at the "t",
            // byte 8.
            i += length;
        }
    }
    m.plain = m.before + m.letter + m.after;
    m.key = m.letter;
    lower_case(m.key);
    return m;
}

std::string without_mnemonic(std::string_view text) { return read_mnemonic(text).plain; }

} // namespace ruxamo::platform
