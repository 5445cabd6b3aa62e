// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What the window and its boxes show and say, and where its menu points.
#include "settings.h"
#include "ui/links.h"
#include "ui/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ruxamo::ui;
namespace settings = ruxamo::settings;

// Compares the wording of the boxes, the screen reader's sentences and the link targets with what
// the user should get. Fixed wording is spelt out here, while the author line and the addresses
// come from the settings, so editing those needs no change in these tests.
TEST(Texts, Boxes) {
    EXPECT_STREQ(line_break, "\n\r");
    EXPECT_STREQ(info_title, "Information");
    EXPECT_EQ(farewell_text(), "Merci d'utiliser le programme RUXAMO.\n\rA bientôt.");
    EXPECT_EQ(usage_text(), "Entrer deux valeurs, et deux seulement, pour calculer les autres.\n\r"
                            "Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui.\n\r\n\r"
                            "Copier - coller possible par clic droit");
    EXPECT_EQ(about_text(),
              std::string("Programme RUXAMO\n\rVersion 2.20\n\r") + settings::about_author);
    EXPECT_STREQ(too_few_text, "Renseigner DEUX valeurs...");
    EXPECT_STREQ(too_many_text, "Renseigner DEUX valeurs seulement...");
}

TEST(Texts, ScreenReaderNames) {
    // Indexed by the field's number, so the order must follow the values 0 to 3. The names carry
    // no mnemonic mark: the label "Montant TT&C" is read as "Montant TTC".
    const char* names[] = {"Hors-taxe", "TVA (%)", "Montant TVA", "Montant TTC"};
    for (field f : fields) {
        const char* name = names[static_cast<int>(f)];
        EXPECT_EQ(field_name(f), name);
        EXPECT_EQ(reset_button_name(f), std::string("Remettre à zéro : ") + name);
        EXPECT_EQ(reset_button_description(f), std::string("Vide le champ ") + name);
        EXPECT_EQ(reset_read_out(f), std::string(name) + " vidé");
    }
}

TEST(Texts, ResultsReadOutTrimsTheFields) {
    // The inputs are padded to 16 characters with leading blanks, which must not reach the
    // sentence read out.
    EXPECT_EQ(results_read_out(
                  {"          100.00", "           19.60", "           19.60", "          119.60"}),
              "Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60");
}

TEST(Links, FromTheSettings) {
    EXPECT_STREQ(calculator, "calc.exe");
    EXPECT_EQ(author_home_page(), settings::author_home_page);
    EXPECT_EQ(program_page(), std::string("https://") + settings::program_host + "/ruxamo");
    // A URI cannot hold raw blanks, so the subject has %20 in their place.
    EXPECT_EQ(mail_link(), std::string("mailto:") + settings::author_email +
                               "?Subject=A%20propos%20de%20RUXAMO");
}

} // namespace
