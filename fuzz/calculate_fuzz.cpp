// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Four arbitrary texts, separated by newlines in the input: four results that
// read back well formed, a message that is not empty, the place of a bad
// character, or a fault; after a refusal or a fault the messages are as they were.
#include "core/amount.h"
#include "core/fault.h"
#include "core/solver.h"
#include "fuzz/fuzz_check.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ruxamo::msg_too_few.empty()) {
        ruxamo::msg_too_few = "Renseigner DEUX valeurs...";
        ruxamo::msg_too_many = "Renseigner DEUX valeurs seulement...";
        ruxamo::msg_ttc = "Le montant TTC doit être supérieur au montant TVA...";
    }
    const std::array<std::string, 3> messages = {ruxamo::msg_too_few, ruxamo::msg_too_many,
                                                 ruxamo::msg_ttc};
    auto messages_kept = [&] {
        return messages[0] == ruxamo::msg_too_few && messages[1] == ruxamo::msg_too_many &&
               messages[2] == ruxamo::msg_ttc;
    };

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, 4> fields;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = input.find('\n');
        fields[i] = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    fields[3] = input;

    ruxamo::outcome result;
    try {
        result = ruxamo::calculate(fields[0], fields[1], fields[2], fields[3]);
    } catch (const ruxamo::arith_fault&) {
        FUZZ_CHECK(messages_kept());
        return 0;
    }
    if (const auto* message = std::get_if<std::string>(&result)) {
        FUZZ_CHECK(!message->empty());
        FUZZ_CHECK(messages_kept());
        return 0;
    }
    if (const auto* bad = std::get_if<ruxamo::unreadable>(&result)) {
        FUZZ_CHECK(bad->field >= 0 && bad->field < 4);
        const std::string_view text = fields[bad->field];
        FUZZ_CHECK(bad->position >= 1 && bad->position <= text.size() + 1);
        FUZZ_CHECK(ruxamo::read_amount(text).bad_pos == bad->position);
        FUZZ_CHECK(messages_kept());
        return 0;
    }
    for (const std::string& text : std::get<std::array<std::string, 4>>(result)) {
        FUZZ_CHECK(text.size() >= 16);
        try {
            FUZZ_CHECK(ruxamo::read_amount(text).bad_pos == 0);
        } catch (const ruxamo::arith_fault& fault) {
            // Eight significant digits may round the largest values past the range.
            FUZZ_CHECK(fault.kind() == ruxamo::fault_kind::overflow);
            FUZZ_CHECK(text.find('E') != std::string::npos);
        }
    }
    return 0;
}
