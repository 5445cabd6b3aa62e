// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The application object: its title, its icon, Qt's French texts, and the
// default error report for faults that escape a handler (platform/qt/handler.h).
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <memory>

namespace ruxamo {

// The title rule: the program file's name without its folder, cut at its first
// ".", its first letter as found and the rest in lower case:
//   "/usr/bin/ruxamo"        -> "ruxamo"
//   "/opt/x/RUXAMO.EXE"      -> "Ruxamo"
//   "ui_Tests.run.sh"        -> "ui_tests"
QString application_title(const QString& program_file);

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Shown on error boxes.
    const QString& title() const { return title_; }

    // Creates the main form, owned by the application for the whole run.
    template <class Form>
    void create_form(Form*& form) {
        auto created = std::make_unique<Form>();
        form = created.get();
        main_form_ = std::move(created);
    }

    // The main form, null before create_form.
    QWidget* main_form() const { return main_form_.get(); }

    // Shows the main form and runs the message loop; returns the exit status.
    int run();

    // The default error report: the fault's text and a period, in a modal error box.
    void show_exception(const std::exception& fault);

    // Every event passes here. A fault that got this far has crossed Qt's own
    // frames, which only some CPUs can unwind (not armhf): it ends the program
    // here on every CPU alike, so that a handler that does not catch its own
    // faults shows at once, in the tests, wherever they run.
    bool notify(QObject* receiver, QEvent* event) noexcept override;

private:
    QString title_;
    QTranslator qt_french_;
    std::unique_ptr<QWidget> main_form_;
};

// The running application object; null before it is made and after it is gone.
TApplication* application();

} // namespace ruxamo
