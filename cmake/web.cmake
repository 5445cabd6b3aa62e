# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# What builds for the browser besides the core: the toolkit-free window module
# and the web front end, which leaves the static site in site/ and the
# self-contained page ruxamo.html in the build folder.
if(RUXAMO_CORE_ONLY)
  return()
endif()
add_subdirectory(platform)
add_subdirectory(ui)
add_subdirectory(ui/web)
