// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/message_form.h"

#include "platform/qt/application.h"
#include "platform/texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace ruxamo {

namespace {

QString with_plain_line_breaks(QString text) {
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void run_message_form(TMessageForm::kind type, const QString& title, const QString& text) {
    // The main window is the box's parent even when it does not have the focus
    // (closed through the compositor, say): a box without one is a window of its
    // own to the window manager, which may hide it behind the main window.
    const TApplication* app = application();
    QWidget* parent = app && app->main_form() ? app->main_form() : QApplication::activeWindow();
    TMessageForm box(type, title, text, parent);
    box.exec();
}

} // namespace

TMessageForm::TMessageForm(kind type, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      type_(type), text_(new QLabel(this)) {
    setWindowTitle(title);
    // Screen readers read the box by its title; Qt 6.11 no longer names a
    // window after its title of itself.
    setAccessibleName(title);
    setModal(true);

    auto* icon = new QLabel(this);
    const QStyle::StandardPixmap pixmap = type == kind::information
                                              ? QStyle::SP_MessageBoxInformation
                                              : QStyle::SP_MessageBoxCritical;
    const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(icon_size, icon_size));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect screen_rect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QString shown = with_plain_line_breaks(text);
    text_->setTextFormat(Qt::PlainText);
    text_->setText(shown);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    // A wrapped label picks a width of its own; fix it to the text, at most half
    // the screen, so that short lines are never wrapped.
    const QRect wrapped = QFontMetrics(text_->font())
                              .boundingRect(QRect(0, 0, qMax(1, screen_rect.width() / 2), 1 << 20),
                                            Qt::TextWordWrap, shown);
    text_->setFixedWidth(wrapped.width() + 1);
    text_->setFixedHeight(text_->heightForWidth(text_->width()));

    auto* ok = new QPushButton(QString::fromUtf8(platform::ok_text), this);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(text_, 0, 1, Qt::AlignVCenter);
    grid->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    grid->activate();
    const QSize size = sizeHint();
    move(screen_rect.center() - QPoint(size.width() / 2, size.height() / 2));

    // A compositor that raises the main window over its child on a click (sway
    // does) gets the box back above it: the main window takes no input while the
    // box is open. A Wayland client cannot raise itself; a surface shown anew
    // comes on top, with the focus.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) noexcept {
        QWindow* own = windowHandle();
        if (!focus || !own || focus == own || !isVisible()) return;
        if (QPlatformWindow* native = own->handle();
            native && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            native->setVisible(false);
            native->setVisible(true);
        } else {
            raise();
            own->requestActivate();
        }
    });
}

QString TMessageForm::text() const { return text_->text(); }

void show_info(const QString& text) {
    run_message_form(TMessageForm::kind::information, QString::fromUtf8(platform::info_title),
                     text);
}

void show_error(const QString& title, const QString& text) {
    run_message_form(TMessageForm::kind::error, title, text);
}

} // namespace ruxamo
