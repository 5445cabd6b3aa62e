// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The form base: a main window built from a stored layout in 96-dpi pixels for
// a text height of 13, scaled to the real text height of its font: the controls
// and the client area below the menu bar grow or shrink together; the menu bar
// and the window manager's frame keep their own sizes.
#pragma once

#include "platform/design.h"
#include "platform/qt/handler.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMargins>
#include <QRect>

namespace ruxamo {

class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // The text height the stored layout was drawn for.
    static constexpr int design_text_height = platform::design_text_height;

    // The real text height of the form's font, in pixels.
    int text_height() const;

    // The frame, in the platform's pixels (the device's under X11, the window's
    // on Wayland at any output scale), fitted to when the window manager never says
    // what it draws: a 28-pixel title bar and 4-pixel borders, about what the
    // common ones draw, so that the client comes out close to its real size and
    // every control shows whatever the real frame is.
    static constexpr QMargins assumed_frame{4, 28, 4, 4};

Q_SIGNALS:
    void created(QObject* sender);
    // The window is asked to close; `action` is the close event, accepted unless
    // a handler ignores it.
    void closing(QObject* sender, QCloseEvent* action);

protected:
    // Call once the stored layout is in place: the form's size is then its outer
    // frame at text height 13, window decorations included, and its
    // "framePosition" property where that frame goes. The controls of the central
    // widget are scaled to the real text height, the window is sized and placed,
    // then `created` is raised.
    void loaded();

    // Connects a control's signal to a handler of the derived form that takes the
    // sender; faults escaping the handler go to the error report.
    template <class Form, class Sender, class Signal>
    void on(Sender* sender, Signal signal, void (Form::*handler)(QObject*)) {
        connect(sender, signal, this, [this, sender, handler]() noexcept {
            run_handler([&] { (static_cast<Form*>(this)->*handler)(sender); });
        });
    }
    // The same for `closing`. A fault in the handler interrupts the close as it
    // interrupts any command: the window stays, and with it the way out.
    template <class Form>
    void on(TForm* sender, void (TForm::*signal)(QObject*, QCloseEvent*),
            void (Form::*handler)(QObject*, QCloseEvent*)) {
        connect(sender, signal, this, [this, handler](QObject* from, QCloseEvent* action) noexcept {
            if (!run_handler([&] { (static_cast<Form*>(this)->*handler)(from, action); }))
                action->ignore();
        });
    }

    // Qt calls these: they catch their own faults (platform/qt/handler.h).
    bool event(QEvent* event) noexcept override;
    void closeEvent(QCloseEvent* event) noexcept override;

private:
    // Sizes the client for a frame of `frame` platform pixels and moves the frame
    // to its place.
    void fit_frame(QMargins frame);
    // Qt's own scaling (QT_SCALE_FACTOR, say): device pixels per Qt pixel, not
    // counting what the platform scales itself (a Wayland output's scale).
    qreal qt_scaling() const;
    // Fits to the frame the window manager reports, once it reports one.
    void fit_reported_frame();

    QRect frame_;
    bool frame_fitted_ = false;
};

using platform::scale_design;

} // namespace ruxamo
