// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/form.h"

#include "platform/frame.h"
#include "platform/qt/visible_frame.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWindow>
// The frame in device pixels: Qt's own margins are rounded to whole scaled
// pixels, which leaves a fitted frame a pixel or two short under high-DPI
// scaling. The platform's own scale tells Qt's apart.
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace ruxamo {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

int TForm::text_height() const { return QFontMetrics(font()).height(); }

void TForm::loaded() {
    const QRect frame(property("framePosition").toPoint(), size());
    if (QWidget* client = centralWidget()) {
        for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = control->geometry();
            // Labels size themselves to their text, as on the platform the layout
            // was drawn for: a substituted font may be wider for the same height.
            auto* label = qobject_cast<QLabel*>(control);
            const platform::rect place = platform::place_control(
                label ? platform::control_kind::label : platform::control_kind::edit,
                {g.x(), g.y(), g.width(), g.height()}, text_height(),
                label ? label->sizeHint().width() : 0);
            control->setGeometry(place.left, place.top, place.width, place.height);
        }
    }
    // The frame's place and size are kept in design pixels: they describe the
    // screen, not the text. Until the window manager says what frame it draws,
    // and for good if it never does, the window is sized for a likely one.
    frame_ = frame;
    fit_frame(assumed_frame);
    Q_EMIT created(this);
}

bool TForm::event(QEvent* event) noexcept {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (!frame_fitted_ && !frame_.isNull() && isVisible())
            run_handler([this] { fit_reported_frame(); });
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TForm::fit_reported_frame() {
    // The window manager has framed the window once it reports a frame.
    const QWindow* window = windowHandle();
    const QPlatformWindow* native = window ? window->handle() : nullptr;
    const QMargins frame = native ? visible_frame(*native) : QMargins();
    if (frame.isNull()) return;
    frame_fitted_ = true;
    fit_frame(frame);
}

void TForm::fit_frame(QMargins frame) {
    // The window manager's frame is in the platform's pixels, the window in
    // Qt's: they differ by Qt's own scaling only. A Wayland compositor scales
    // the whole output, its frame included, so there its pixels are the
    // window's at any output scale, fractional too. The menu bar is one line of
    // the form's text with the style's padding: at text height 13 it is shorter
    // by the difference.
    const qreal ratio = qt_scaling();
    const int text = text_height();
    const QWidget* menu = menuWidget();
    const int menu_height = menu ? menu->sizeHint().height() : 0;
    const platform::decoration now{frame.left() / ratio, frame.top() / ratio, frame.right() / ratio,
                                   frame.bottom() / ratio, double(menu_height)};
    platform::decoration design = now;
    design.menu_bar = menu_height > 0 ? menu_height - (text - design_text_height) : 0;
    const platform::fitted_frame fitted = platform::fit_frame(
        text, design, now, {frame_.x(), frame_.y(), frame_.width(), frame_.height()});
    resize(fitted.client.width, menu_height + fitted.client.height);
    move(fitted.outer.left, fitted.outer.top);
}

qreal TForm::qt_scaling() const {
    const QWindow* window = windowHandle();
    if (const QPlatformWindow* native = window ? window->handle() : nullptr)
        return window->devicePixelRatio() / native->devicePixelRatio();
    const QScreen* where = screen();
    const QPlatformScreen* native = where ? where->handle() : nullptr;
    return native ? where->devicePixelRatio() / native->devicePixelRatio() : devicePixelRatio();
}

void TForm::closeEvent(QCloseEvent* event) noexcept { Q_EMIT closing(this, event); }

} // namespace ruxamo
