# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# What builds for Windows besides the core: the resources, the toolkit-free
# window module and the Win32 front end, whose ui/win32 defines `ruxamo`.
add_subdirectory(res/win32)
if(NOT RUXAMO_CORE_ONLY)
  add_subdirectory(platform)
  add_subdirectory(ui)
  add_subdirectory(platform/win32)
  add_subdirectory(ui/win32)
endif()
