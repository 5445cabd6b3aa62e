// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Reads cases of four field texts on stdin and writes what the core makes of
// each, one line per case, in bytes that must not depend on the platform: the
// readings (exact bits, error position, formatted), calculate's outcome and the
// four values it leaves behind, then what the window shows and reads out.
// Input: per case, four fields, each a 16-bit little-endian length and its bytes.
#include "core/amount.h"
#include "core/fault.h"
#include "core/solver.h"
#include "ui/commands.h"
#include "ui/texts.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The 80 bits of an extended value, sign and exponent first.
std::string bits(ruxamo::extended value) {
    const auto bytes = value.to_bytes();
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 9; i >= 0; --i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

void put_reading(std::string& out, std::string_view text) {
    try {
        const auto reading = ruxamo::read_amount(text);
        out += bits(reading.value) + ' ' + std::to_string(reading.bad_pos) + " [" +
               ruxamo::format_amount(reading.value) + ']';
    } catch (const ruxamo::arith_fault& fault) {
        out += std::string("fault ") + fault.what();
    }
}

void put_calculation(std::string& out, const std::array<std::string_view, 4>& fields) {
    try {
        const auto outcome = ruxamo::calculate(fields[0], fields[1], fields[2], fields[3]);
        if (const auto* texts = std::get_if<std::array<std::string, 4>>(&outcome)) {
            for (const auto& text : *texts) out += '[' + text + ']';
        } else if (const auto* bad = std::get_if<ruxamo::unreadable>(&outcome)) {
            out += "unreadable " + std::to_string(bad->field) + ' ' + std::to_string(bad->position);
        } else {
            out += "message " + std::get<std::string>(outcome);
        }
    } catch (const ruxamo::arith_fault& fault) {
        out += std::string("fault ") + fault.what();
    }
    for (ruxamo::extended value :
         {ruxamo::val_hta, ruxamo::val_tva, ruxamo::val_mtv, ruxamo::val_ttc})
        out += ' ' + bits(value) + " [" + ruxamo::format_amount(value) + ']';
}

void put_window(std::string& out, const std::array<std::string_view, 4>& fields) {
    try {
        const auto shown = ruxamo::ui::calculate_fields(fields[0], fields[1], fields[2], fields[3]);
        if (const auto* results = std::get_if<ruxamo::ui::results>(&shown)) {
            for (const auto& text : results->texts) out += '[' + text + ']';
            out += " read out " + results->read_out;
        } else {
            out += "info " + std::get<std::string>(shown);
        }
    } catch (const ruxamo::arith_fault& fault) {
        out += "error " + ruxamo::platform::fault_text(fault);
    }
}

} // namespace

int main() {
#ifdef _WIN32
    // Bytes in, bytes out: no CRLF and no end of file at 0x1A.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    ruxamo::ui::form_create();

    std::string input;
    // On the heap: emscripten's stack is 64 KiB in all from its 3.1.27 (Debian 13's).
    std::vector<char> chunk(65536);
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0;)
        input.append(chunk.data(), n);

    std::size_t at = 0;
    for (long index = 0; at < input.size(); ++index) {
        std::array<std::string_view, 4> fields;
        for (auto& field : fields) {
            if (input.size() - at < 2) return std::fputs("cut-short input\n", stderr), 2;
            const std::size_t length = static_cast<unsigned char>(input[at]) |
                                       static_cast<unsigned char>(input[at + 1]) << 8;
            at += 2;
            if (input.size() - at < length) return std::fputs("cut-short input\n", stderr), 2;
            field = std::string_view(input).substr(at, length);
            at += length;
        }
        std::string line = std::to_string(index);
        for (const auto field : fields) {
            line += " | ";
            put_reading(line, field);
        }
        line += " || ";
        put_calculation(line, fields);
        line += " || ";
        put_window(line, fields);
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
