// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Window tests on Qt's offscreen platform, one QtTest class per CTest test:
//   ui_tests platform|accessibility|window|quit [QtTest options]
//   ui_tests --child WAY      the program, left by WAY (see quit_test.cpp)
#include "fixture.h"
#include "tests.h"

#include "platform/qt/application.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int run_suite(const char* name, int argc, char** argv) {
    using namespace ruxamo::test;
    if (std::strcmp(name, "platform") == 0) return run_platform_tests(argc, argv);
    if (std::strcmp(name, "accessibility") == 0) return run_accessibility_tests(argc, argv);
    if (std::strcmp(name, "window") == 0) return run_window_tests(argc, argv);
    if (std::strcmp(name, "quit") == 0) return run_quit_tests(argc, argv);
    std::fprintf(stderr, "no test suite named %s\n", name);
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a test run has no session to give one.
    std::unique_ptr<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    }

    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        int child_argc = 1;
        ruxamo::TApplication app(child_argc, argv);
        return ruxamo::test::run_child(app, argv[2]);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s platform|accessibility|window|quit [QtTest options]\n",
                     argv[0]);
        return 2;
    }
    const char* suite = argv[1];
    argv[1] = argv[0];
    int test_argc = argc - 1;
    ruxamo::TApplication app(test_argc, argv + 1);
    ruxamo::test::arm_watchdog(suite, std::chrono::seconds(120));
    const int failures = run_suite(suite, test_argc, argv + 1);
    ruxamo::test::disarm_watchdog();
    return failures == 0 ? 0 : 1;
}
