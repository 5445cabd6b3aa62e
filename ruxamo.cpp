// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The entry: the application object, the main form, the message loop. The same
// on both platforms; only the headers differ.
#ifdef _WIN32
#include "platform/win32/application.h"
#include "ui/win32/u_tva.h"
#else
#include "platform/qt/application.h"
#include "ui/qt/u_tva.h"
#endif

int main(int, char* argv[]) {
    // The program takes no command line, not even Qt's own options.
    static int argc = 1;
    ruxamo::TApplication Application(argc, argv);
    Application.create_form(ruxamo::frm_tva);
    return Application.run();
}
