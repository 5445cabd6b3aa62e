// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/application.h"

#include "platform/design.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/message_form.h"
#include "platform/texts.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>

namespace ruxamo {

namespace {
TApplication* current = nullptr;
QtMessageHandler qt_handler = nullptr;

// Qt 6.8 on Wayland, at a fractional output scale, may paint once before it
// takes in the scale the compositor sends, notices it when it paints, corrects
// it and asks on standard error for a bug report of its own; a bare Qt window
// does the same. The window is right; the note is Qt's, not the user's.
void without_qt_notes(QtMsgType type, const QMessageLogContext& context,
                      const QString& text) noexcept {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("The cached device pixel ratio value was stale")))
        return;
    // Qt hands back its default handler when none was installed before.
    if (qt_handler) qt_handler(type, context, text);
}
} // namespace

QString application_title(const QString& program_file) {
    return QString::fromStdString(platform::application_title(program_file.toStdString()));
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(application_title(applicationFilePath())) {
    qt_handler = qInstallMessageHandler(without_qt_notes);
    // The resource has no suffix: naming its format spares Qt loading the MIME
    // database to sniff it.
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/") + QLatin1String(platform::main_icon), "XPM")));
    // Docks, task switchers and overviews match a window to its desktop entry
    // by this name: the Wayland app id.
    setDesktopFileName(QStringLiteral(RUXAMO_APP_ID));
    // Every text Qt itself shows (the fields' context menu, say) reads French,
    // whatever the user's locale.
    if (qt_french_.load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qt_french_);
    // Only quit_program ends the message loop, with its own status.
    setQuitOnLastWindowClosed(false);
    install_accessibility();
    current = this;
}

TApplication::~TApplication() {
    // Widgets go before the application that they need.
    main_form_.reset();
    current = nullptr;
}

int TApplication::run() {
    if (main_form_) {
        // Qt's X11 platform takes the windows' class (WM_CLASS) from the
        // application's name when it makes the first one and keeps it; the name
        // itself stays the program's, which screen readers say.
        const QString name = applicationName();
        setApplicationName(desktopFileName());
        main_form_->winId();
        setApplicationName(name);
        main_form_->show();
    }
    return exec();
}

void TApplication::show_exception(const std::exception& fault) {
    show_error(title_, QString::fromStdString(platform::fault_text(fault)));
}

bool TApplication::notify(QObject* receiver, QEvent* event) noexcept {
    return QApplication::notify(receiver, event);
}

TApplication* application() { return current; }

} // namespace ruxamo
