// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "fixture.h"

#include "platform/qt/message_form.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ruxamo::test {

namespace {

// Keeps a window test from hanging: one detached thread ends the process when a deadline passes,
// and timers deal with modal boxes from inside the boxes' own event loops. Arming and disarming
// only move the shared deadline under the lock and wake the thread to wait on the new one. The box
// timers need a running event loop on the GUI thread, while the watchdog works even when that loop
// is stuck.
struct watchdog {
    std::mutex lock;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::string what;
    // Declared last because members are initialised in order: the thread starts at once and uses
    // the lock, the condition and the deadline.
    std::thread thread{[this] { run(); }};

    [[noreturn]] void run() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            // The deadline may have moved while the thread was taking the lock back after a
            // timeout, so it is compared with the clock again before the process is ended.
            if (changed.wait_until(held, deadline) == std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "watchdog: %s did not finish in time\n", what.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }
};

watchdog& dog() {
    // Never destroyed: its thread runs until the process ends.
    static watchdog* the = [] {
        auto* w = new watchdog;
        w->thread.detach();
        return w;
    }();
    return *the;
}

int unexpected = 0;
QTimer* unexpected_watch = nullptr;

} // namespace

void arm_watchdog(const char* what, std::chrono::seconds limit) {
    watchdog& w = dog();
    {
        std::lock_guard<std::mutex> held(w.lock);
        w.what = what;
        w.deadline = std::chrono::steady_clock::now() + limit;
    }
    w.changed.notify_one();
}

void disarm_watchdog() {
    watchdog& w = dog();
    {
        std::lock_guard<std::mutex> held(w.lock);
        w.deadline = std::chrono::steady_clock::time_point::max();
    }
    w.changed.notify_one();
}

modal_answer::modal_answer(int key) : box_(std::make_shared<seen_box>()) {
    // The timer callback holds its own share of the record, which stays valid even if the
    // modal_answer is gone before a box appears.
    std::shared_ptr<seen_box> record = box_;
    auto attempts = std::make_shared<int>(0);
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [record, key, attempts, answer] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            // The box is opened by the action that follows; try again shortly.
            if (++*attempts < 500)
                QTimer::singleShot(10, qApp, *answer);
            else
                *answer = nullptr;
            return;
        }
        // Everything is recorded before the key is sent, since the key may close the box.
        record->seen = true;
        record->title = box->windowTitle();
        record->class_name = QString::fromLatin1(box->metaObject()->className());
        if (auto* form = dynamic_cast<TMessageForm*>(box)) {
            record->kind = static_cast<int>(form->type());
            record->text = form->text();
        }
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        *answer = nullptr; // breaks the cycle through the shared function
    };
    QTimer::singleShot(0, qApp, *answer);
}

int unexpected_boxes() { return unexpected; }

void watch_for_unexpected_boxes(bool on) {
    if (!unexpected_watch) {
        unexpected_watch = new QTimer(qApp);
        unexpected_watch->setInterval(50);
        QObject::connect(unexpected_watch, &QTimer::timeout, qApp, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++unexpected;
                std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box->windowTitle()));
                box->close();
            }
        });
    }
    // Switching either way resets the count, so read unexpected_boxes() before switching off.
    unexpected = 0;
    if (on)
        unexpected_watch->start();
    else
        unexpected_watch->stop();
}

} // namespace ruxamo::test
