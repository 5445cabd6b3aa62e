// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWindow>
// The frame in device pixels: Qt's own margins are rounded to whole scaled
// pixels, which leaves a fitted frame a pixel or two short under high-DPI scaling.
#include <qpa/qplatformwindow.h>

namespace ruxamo {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

int TForm::text_height() const { return QFontMetrics(font()).height(); }

void TForm::loaded() {
    const QRect frame(property("framePosition").toPoint(), size());
    const int num = text_height();
    const int den = design_text_height;
    if (QWidget* client = centralWidget()) {
        for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = control->geometry();
            if (num != den)
                control->setGeometry(scale_design(g.x(), num, den), scale_design(g.y(), num, den),
                                     scale_design(g.width(), num, den),
                                     scale_design(g.height(), num, den));
            // Labels size themselves to their text, as on the platform the layout
            // was drawn for: a substituted font may be wider for the same height.
            if (auto* label = qobject_cast<QLabel*>(control))
                label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
        }
    }
    // The frame's place and size are kept in design pixels: they describe the
    // screen, not the text. Until the window manager says what frame it draws,
    // and for good if it never does, the window is sized for a likely one.
    frame_ = frame;
    fit_frame(assumed_frame);
    Q_EMIT created(this);
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (!frame_fitted_ && !frame_.isNull() && isVisible()) fit_reported_frame();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TForm::fit_reported_frame() {
    // The window manager has framed the window once it reports a frame.
    const QWindow* window = windowHandle();
    const QPlatformWindow* native = window ? window->handle() : nullptr;
    const QMargins frame = native ? native->frameMargins() : QMargins();
    if (frame.isNull()) return;
    frame_fitted_ = true;
    fit_frame(frame);
}

void TForm::fit_frame(QMargins frame) {
    // The client area below the menu bar at text height 13 is the outer frame
    // less the window manager's frame and the menu bar; at another text height
    // it is scaled like the controls. The menu bar is one line of the form's
    // text with the style's padding: at 13 it is shorter by the difference.
    const qreal ratio = devicePixelRatio();
    const int text = text_height();
    const QWidget* menu = menuWidget();
    const int menu_height = menu ? menu->sizeHint().height() : 0;
    const int menu_at_design = menu_height > 0 ? menu_height - (text - design_text_height) : 0;
    const qreal width = (frame_.width() * ratio - frame.left() - frame.right()) / ratio;
    const qreal height =
        (frame_.height() * ratio - frame.top() - frame.bottom()) / ratio - menu_at_design;
    const qreal scale = qreal(text) / design_text_height;
    resize(qRound(width * scale), menu_height + qRound(height * scale));
    move(frame_.topLeft());
}

void TForm::closeEvent(QCloseEvent* event) { Q_EMIT closing(this, event); }

} // namespace ruxamo
