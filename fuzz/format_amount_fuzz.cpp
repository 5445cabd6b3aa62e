// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Values that arithmetic can produce: the input is a little program of amount
// texts joined by the operators + - * /, evaluated left to right in extended
// precision. Every text is at least 16 characters, the scientific form exactly
// 16, and a fixed form with at most 15 integer digits reads back well formed
// and formats to itself again.
#include "core/amount.h"
#include "core/fault.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool is_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

ruxamo::extended apply(char op, ruxamo::extended a, ruxamo::extended b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ruxamo::extended value = 0;
    char op = '+';
    std::size_t start = 0;
    // Operators separate operands only after the first character of one, so
    // that "-5" and "1e-3" stay single texts.
    for (std::size_t i = 0; i <= input.size(); ++i) {
        const bool at_end = i == input.size();
        const bool separates = !at_end && i > start && is_operator(input[i]) &&
                               input[i - 1] != 'e' && input[i - 1] != 'E';
        if (!at_end && !separates) continue;
        try {
            value = apply(op, value, ruxamo::parse_amount(input.substr(start, i - start)));
        } catch (const ruxamo::arith_fault&) {
            return 0;
        }
        if (!at_end) op = input[i];
        start = i + 1;
    }

    const std::string text = ruxamo::format_amount(value);
    FUZZ_CHECK(text.size() >= 16);
    const std::size_t point = text.find('.');
    if (text.find('E') != std::string::npos) {
        FUZZ_CHECK(text.size() == 16);
        return 0;
    }
    if (point == std::string::npos) return 0; // +Inf, -Inf, Nan
    FUZZ_CHECK(point + 3 == text.size());
    const std::size_t first_digit = text.find_first_of("0123456789");
    if (point - first_digit > 15) return 0;
    const ruxamo::amount_reading back = ruxamo::read_amount(text);
    FUZZ_CHECK(back.bad_pos == 0);
    FUZZ_CHECK(ruxamo::format_amount(back.value) == text);
    return 0;
}
