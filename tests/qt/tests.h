// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#pragma once

namespace ruxamo {
class TApplication;
}

namespace ruxamo::test {

// Each runs its QtTest class and returns the number of failures.
int run_platform_tests(int argc, char** argv);
int run_accessibility_tests(int argc, char** argv);
int run_window_tests(int argc, char** argv);
int run_quit_tests(int argc, char** argv);

// The program, ended by one of its ways out; returns its exit status.
int run_child(TApplication& app, const char* way);

} // namespace ruxamo::test
