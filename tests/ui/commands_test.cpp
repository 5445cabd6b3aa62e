// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What "C&alculer" and the reset buttons give for what a user types, with no window.
#include "core/fault.h"
#include "ui/commands.h"
#include "ui/texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace ruxamo::ui;
using four = std::array<std::string, 4>;

// Right-aligns an expected amount in 16 characters, as the results are given: "119.60" gets ten
// spaces in front. The text must not exceed 16 characters, as the unsigned subtraction would wrap
// around to a huge count.
std::string pad(const std::string& s) { return std::string(16 - s.size(), ' ') + s; }

// One row of the table: what is typed in the four fields, in the window's order, and the expected
// outcome. An empty first element of shown marks a refusal, so a row with results must give its
// first amount.
struct calculer_case {
    const char* name;
    four typed;
    four shown;       // empty when refused
    std::string said; // the read-out, or the message when refused
};
// GoogleTest finds this by its name and prints it for a failing case, in place of the raw bytes of
// the structure.
void PrintTo(const calculer_case& c, std::ostream* os) { *os << c.name; }

class Calculer : public testing::TestWithParam<calculer_case> {
protected:
    // form_create() words messages that the refusals use. With no window here to run it, each case
    // must do so before calculating.
    void SetUp() override { form_create(); }
};

// A calculation holds either the results or the message of a refusal. The test checks which of the
// two came back before reading it, as std::get throws on the wrong one.
TEST_P(Calculer, FieldsAndWhatIsSaid) {
    const calculer_case& c = GetParam();
    const calculation got = calculate_fields(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
    if (c.shown[0].empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(got));
        EXPECT_EQ(std::get<std::string>(got), c.said);
        return;
    }
    // The message is evaluated only when the check fails, when got holds the refusal, so the
    // std::get here does not throw.
    ASSERT_TRUE(std::holds_alternative<results>(got)) << std::get<std::string>(got);
    const results& r = std::get<results>(got);
    // The table gives bare amounts; the padding is added here, so the rows stay readable. The
    // read-out has the same amounts without padding.
    EXPECT_EQ(r.texts, (four{pad(c.shown[0]), pad(c.shown[1]), pad(c.shown[2]), pad(c.shown[3])}));
    EXPECT_EQ(r.read_out, c.said);
}

const std::string separator_reminder = "\n\rLe séparateur décimal est le point «\u00A0.\u00A0».";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Typed, Calculer,
    testing::Values(
        calculer_case{"ht_and_rate", {"100", "19.6", "", ""}, {"100.00", "19.60", "19.60", "119.60"},
                      "Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60"},
        calculer_case{"rate_and_ttc", {"", "20", "", "100"}, {"83.33", "20.00", "16.67", "100.00"},
                      "Hors-taxe 83.33, TVA (%) 20.00, Montant TVA 16.67, Montant TTC 100.00"},
        calculer_case{"negative_rate", {"100", "-10", "", ""}, {"100.00", "-10.00", "-10.00", "90.00"},
                      "Hors-taxe 100.00, TVA (%) -10.00, Montant TVA -10.00, Montant TTC 90.00"},
        calculer_case{"too_few", {"100", "", "", ""}, {}, "Renseigner DEUX valeurs..."},
        calculer_case{"too_many", {"1", "2", "3", ""}, {}, "Renseigner DEUX valeurs seulement..."},
        calculer_case{"ttc_not_above_vat", {"", "", "20", "20"}, {},
                      "Le montant TTC doit être supérieur au montant de la TVA..."},
        calculer_case{"decimal_comma", {"19,6", "100", "", ""}, {},
                      "Valeur illisible dans «\u00A0Hors-taxe\u00A0»\u00A0: le caractère «\u00A0,\u00A0» en position 3 "
                      "n'est pas admis." + separator_reminder},
        calculer_case{"utf8_shown_whole", {"", "", "12€", "1"}, {},
                      "Valeur illisible dans «\u00A0Montant TVA\u00A0»\u00A0: le caractère «\u00A0€\u00A0» en position 3 "
                      "n'est pas admis." + separator_reminder},
        calculer_case{"trailing_space", {"", "", "", "19.6 "}, {},
                      "Valeur illisible dans «\u00A0Montant TTC\u00A0»\u00A0: l'espace en position 5 n'est pas "
                      "admis." + separator_reminder},
        calculer_case{"digit_missing", {"1.5e", "", "", ""}, {},
                      "Valeur illisible dans «\u00A0Hors-taxe\u00A0»\u00A0: un chiffre manque en position 5."
                      + separator_reminder},
        calculer_case{"invalid_byte", {"", "\xFF", "", ""}, {},
                      "Valeur illisible dans «\u00A0TVA (%)\u00A0»\u00A0: l'octet invalide 0xFF en position 1 "
                      "n'est pas admis." + separator_reminder},
        calculer_case{"control_character", {"1\t", "", "", ""}, {},
                      "Valeur illisible dans «\u00A0Hors-taxe\u00A0»\u00A0: le caractère de contrôle U+0009 en "
                      "position 2 n'est pas admis." + separator_reminder}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Calculer, FaultsLeaveWithTheirKind) {
    // A plain TEST does not go through the fixture's SetUp, so the call is repeated here.
    form_create();
    try {
        // The divisor 1 + (-100) / 100 is zero. The fault must leave calculate_fields as an
        // exception, not come back as a refusal; FAIL is reached only if nothing was thrown.
        calculate_fields("", "-100", "", "50");
        FAIL() << "no fault";
    } catch (const ruxamo::arith_fault& fault) {
        EXPECT_EQ(ruxamo::platform::fault_text(fault), "Division flottante par zéro.");
    }
    // 1e5000 is beyond the range of an 80-bit extended value, so the fault comes from reading the
    // number.
    EXPECT_THROW(calculate_fields("1e5000", "20", "", ""), ruxamo::arith_fault);
}

TEST(Reset, SaysWhichFieldWasEmptied) {
    // The sentence names the field by its label without the & marker. The first and the last of
    // the four rows are checked.
    EXPECT_EQ(reset_field(field::hta), "Hors-taxe vidé");
    EXPECT_EQ(reset_field(field::ttc), "Montant TTC vidé");
}

// The status is 1, not the customary 0 for success, so whoever starts the program cannot take a
// nonzero status for a failure.
TEST(WaysOut, EndWithStatusOne) { EXPECT_EQ(exit_status, 1); }

} // namespace
