// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Any bytes: a finite value or an overflow, a position inside the text or just
// past it, and a well-formed text whose fixed-form result reads back well formed.
#include "core/amount.h"
#include "core/fault.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ruxamo::amount_reading reading{};
    try {
        reading = ruxamo::read_amount(text);
    } catch (const ruxamo::arith_fault& fault) {
        FUZZ_CHECK(fault.kind() == ruxamo::fault_kind::overflow);
        return 0;
    }
    FUZZ_CHECK(!reading.value.isnan() && !reading.value.isinf());
    FUZZ_CHECK(reading.bad_pos <= size + 1);
    FUZZ_CHECK(ruxamo::parse_amount(text).to_bytes() == reading.value.to_bytes());

    if (reading.bad_pos == 0) {
        const std::string shown = ruxamo::format_amount(reading.value);
        if (shown.find('E') == std::string::npos)
            FUZZ_CHECK(ruxamo::read_amount(shown).bad_pos == 0);
    }
    return 0;
}
