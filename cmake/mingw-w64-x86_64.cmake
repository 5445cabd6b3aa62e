# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Cross-building for 64-bit Windows with Debian's MinGW-w64, posix threads
# (std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained program: libstdc++, libgcc, winpthread and libssp (the
# stack protector and fortify checks) linked in. No link time in the PE
# headers, so that two builds give the same bytes. Terminal-server aware
# beside the ASLR, high-entropy and DEP marks that binutils sets by default.
# Windows 10 as the subsystem and OS version: the program imports functions of
# Windows 10 (GetDpiForWindow...), and an older Windows then refuses to start
# it instead of failing in its loader.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -fstack-protector-strong -Wl,--no-insert-timestamp -Wl,--tsaware -Wl,--major-subsystem-version,10,--minor-subsystem-version,0,--major-os-version,10,--minor-os-version,0")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fstack-protector-strong -Wl,--no-insert-timestamp")

# Test programs run under Wine, in the prefix that tests/wine/wine.sh sets up;
# wine-exec.sh refuses to run outside one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-exec.sh)
