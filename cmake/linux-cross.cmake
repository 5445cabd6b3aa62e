# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Cross-building for Linux on another CPU with Debian's cross compilers, for
# the core's and the window module's tests under qemu-user:
#   cmake -B build/cross/aarch64 --toolchain cmake/linux-cross.cmake \
#         -DRUXAMO_CROSS_TRIPLE=aarch64-linux-gnu -DRUXAMO_CROSS_QEMU=aarch64
# Static programs, so qemu needs neither binfmt nor the target's libraries.
set(CMAKE_SYSTEM_NAME Linux)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RUXAMO_CROSS_TRIPLE RUXAMO_CROSS_QEMU)
if(NOT RUXAMO_CROSS_TRIPLE OR NOT RUXAMO_CROSS_QEMU)
  message(FATAL_ERROR "Set RUXAMO_CROSS_TRIPLE (aarch64-linux-gnu, ...) and RUXAMO_CROSS_QEMU (aarch64, ...)")
endif()
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${RUXAMO_CROSS_TRIPLE})

set(CMAKE_C_COMPILER ${RUXAMO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RUXAMO_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(RUXAMO_CROSS_SYSROOT)
  # Against a root holding that CPU's Debian packages (its Qt), linked as they
  # are, with the build host's Qt tools (moc, rcc) of the same version; qemu
  # finds the root's libraries and Qt's plugins through -L.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RUXAMO_CROSS_SYSROOT)
  set(CMAKE_SYSROOT ${RUXAMO_CROSS_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH ${RUXAMO_CROSS_SYSROOT})
  set(QT_HOST_PATH /usr)
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                  OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${RUXAMO_CROSS_QEMU}-static -L ${RUXAMO_CROSS_SYSROOT})
else()
  set(CMAKE_FIND_ROOT_PATH /usr/${RUXAMO_CROSS_TRIPLE})
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${RUXAMO_CROSS_QEMU}-static)
endif()
