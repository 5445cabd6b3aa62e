// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What every window test needs: a watchdog so that nothing can hang, and a way
// to answer the modal boxes a command opens.
#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QWidget;

namespace ruxamo::test {

// Ends the test program with a message if it is not re-armed or disarmed in time.
void arm_watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(20));
void disarm_watchdog();

// What a modal box showed when it was answered.
struct seen_box {
    bool seen = false;
    QString title;
    QString text;
    int kind = -1; // TMessageForm::kind, or -1 when the box is not one
    QString class_name;
};

// Answers the next modal box by sending `key` to its focused control (Return:
// the default button; Escape: cancel), recording what it showed. Call before
// the action that opens the box; the zero-delay timer fires inside the box's
// own message loop.
class modal_answer {
public:
    explicit modal_answer(int key = 0x01000004 /* Qt::Key_Return */);
    const seen_box& box() const { return *box_; }

private:
    std::shared_ptr<seen_box> box_;
};

// Closes any modal box that is not expected and counts it, so that a test that
// opens one by mistake fails instead of waiting.
int unexpected_boxes();
void watch_for_unexpected_boxes(bool on);

} // namespace ruxamo::test
