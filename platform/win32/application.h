// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The application object: its title, its icon, the message loop,
// and the default error report for faults that escape an event handler.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>

namespace ruxamo {

class TForm;

// The application's icon (platform::main_icon) at `size` pixels, as a window's
// big icon (ICON_BIG, the class's) or its little one (ICON_SMALL).
enum class icon_kind { big, little };
HICON load_main_icon(HINSTANCE instance, icon_kind kind, int size);

class TApplication {
public:
    // The command line is not read.
    TApplication(int argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HINSTANCE instance() const { return instance_; }
    // The title rule applied to the program file: "ruxamo" for ruxamo.exe.
    const std::string& title() const { return title_; }
    HICON icon() const { return icon_; }
    HICON small_icon() const { return small_icon_; }

    // Creates the main form, owned by the application for the whole run.
    template <class Form>
    void create_form(Form*& form) {
        auto created = std::make_unique<Form>();
        form = created.get();
        main_form_ = std::move(created);
    }
    TForm* main_form() const { return main_form_.get(); }

    // Shows the main form and runs the message loop until terminate; returns
    // terminate's status.
    int run();

    // Ends the message loop as soon as the message being handled is done.
    void terminate(int status);
    // Ends the process at once with `status` (the session is ending).
    [[noreturn]] void end_now(int status);

    // The default error report: the fault's text and a period, in a modal error
    // box titled by the title.
    void show_exception(const std::exception& fault);

private:
    // First of all: no DLL is loaded from the program's folder or the PATH.
    bool system_dlls_only_;
    HINSTANCE instance_;
    std::string title_;
    HICON icon_;
    HICON small_icon_;
    std::unique_ptr<TForm> main_form_;
    bool terminated_ = false;
    int status_ = 0;
};

// The running application object; null before it is made and after it is gone.
TApplication* application();

} // namespace ruxamo
