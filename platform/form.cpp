// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

namespace ruxamo {

int scale_design(int value, int num, int den) {
    const long long scaled = static_cast<long long>(value) * num;
    return static_cast<int>((scaled >= 0 ? scaled + den / 2 : scaled - den / 2) / den);
}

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
    // screen, not the text.
    frame_ = frame;
    move(frame.topLeft());
    resize(frame.size());
    Q_EMIT created(this);
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (!frame_placed_ && !frame_.isNull() && isVisible()) place_frame();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TForm::place_frame() {
    // Until the window manager has framed the window its decorations are not
    // known; the outer frame is what counts, so fit the client once they are.
    const QWindow* window = windowHandle();
    const QMargins m = window ? window->frameMargins() : QMargins();
    if (m.isNull()) return;
    frame_placed_ = true;
    resize(frame_.width() - m.left() - m.right(), frame_.height() - m.top() - m.bottom());
    move(frame_.topLeft());
}

void TForm::closeEvent(QCloseEvent* event) { Q_EMIT closing(this, event); }

} // namespace ruxamo
