// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The layer's own texts: the runtime's faults, the title rule, the Alt marker.
#include "core/fault.h"
#include "platform/texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

using namespace ruxamo::platform;

TEST(Texts, BoxTitleAndButton) {
    EXPECT_STREQ(info_title, "Information");
    EXPECT_STREQ(ok_text, "OK");
}

TEST(Texts, FaultsEndWithAPeriod) {
    using ruxamo::arith_fault, ruxamo::fault_kind;
    EXPECT_EQ(fault_text(arith_fault(fault_kind::division_by_zero)),
              "Division flottante par zéro.");
    EXPECT_EQ(fault_text(arith_fault(fault_kind::overflow)), "Débordement flottant.");
    EXPECT_EQ(fault_text(arith_fault(fault_kind::invalid_operation)),
              "Opération flottante incorrecte.");
    EXPECT_EQ(fault_text(std::runtime_error("Autre")), "Autre.");
}

TEST(Texts, TitleRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/ruxamo", "ruxamo"},
        {"C:\\Programmes\\RUXAMO.EXE", "Ruxamo"},
        {"ruxamo.exe", "ruxamo"},
        {"/tmp/Tva.tar.gz", "Tva"},
        {"ui_TESTS", "ui_tests"},
        {"/b/ÉCLAIR", "Éclair"},
        {"/b/ÉTÉ", "Été"},
        {"/b/.cache", ""},
    };
    for (const auto& [file, title] : cases) EXPECT_EQ(application_title(file), title) << file;
}

TEST(Texts, AltMarker) {
    struct row {
        const char *text, *plain, *before, *letter, *after, *key;
    };
    const row rows[] = {
        {"C&alculer", "Calculer", "C", "a", "lculer", "a"},
        {"Montant TT&C", "Montant TTC", "Montant TT", "C", "", "c"},
        {"&Fin", "Fin", "", "F", "in", "f"},
        // "&&" is a plain "&", and does not mark what follows.
        {"R&&D", "R&D", "R&D", "", "", ""},
        {"a&&b&c", "a&bc", "a&b", "c", "", "c"},
        // A letter of two bytes, marked whole and lowered whole.
        {"R&&D &Été", "R&D Été", "R&D ", "É", "té", "é"},
        {"&ça", "ça", "", "ç", "a", "ç"},
        // Only the first marker marks; a lone last "&" stays.
        {"&a&b", "ab", "", "a", "b", "a"},
        {"Tom &", "Tom &", "Tom &", "", "", ""},
        {"<-Rà0", "<-Rà0", "<-Rà0", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        const mnemonic m = read_mnemonic(r.text);
        EXPECT_EQ(m.plain, r.plain);
        EXPECT_EQ(m.before, r.before);
        EXPECT_EQ(m.letter, r.letter);
        EXPECT_EQ(m.after, r.after);
        EXPECT_EQ(m.key, r.key);
        EXPECT_EQ(without_mnemonic(r.text), r.plain);
    }
}

} // namespace
