// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The shell's "open this": on Windows the system's own ShellExecuteA, with no
// stand-in. Its result is a value above 32 when the target was handed on.
#pragma once

#include <windows.h>

#include <shellapi.h>
