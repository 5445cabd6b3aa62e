// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "ui/links.h"

#include "settings.h"

namespace ruxamo::ui {

const std::string& author_home_page() {
    static const std::string page = settings::author_home_page;
    return page;
}

const std::string& program_page() {
    static const std::string page = std::string("https://") + settings::program_host + "/ruxamo";
    return page;
}

// The subject's spaces written %20, as RFC 6068 has them in a mailto link.
const std::string& mail_link() {
    static const std::string link =
        std::string("mailto:") + settings::author_email + "?Subject=A%20propos%20de%20RUXAMO";
    return link;
}

} // namespace ruxamo::ui
