// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What the menu hands to the shell, from the settings baked in at configure time.
#pragma once

#include <string>

namespace ruxamo::ui {

inline constexpr char calculator[] = "calc.exe";

// RUXAMO_AUTHOR_HOME_PAGE as it stands.
const std::string& author_home_page();
// "https://" RUXAMO_PROGRAM_HOST "/ruxamo"
const std::string& program_page();
// "mailto:" RUXAMO_AUTHOR_EMAIL "?Subject=A%20propos%20de%20RUXAMO": the subject
// "A propos de RUXAMO", its spaces encoded (RFC 6068).
const std::string& mail_link();

} // namespace ruxamo::ui
