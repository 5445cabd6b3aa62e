# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# What builds for Windows besides the core: the resources, the toolkit-free
# window module and the Win32 front end, whose ui/win32 defines `ruxamo`.
add_subdirectory(res/win32)
if(NOT RUXAMO_CORE_ONLY)
  foreach(dir IN ITEMS ui platform/win32 ui/win32)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endif()
