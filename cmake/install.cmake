# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Install layout: the program, its desktop entry, hicolor icons and AppStream
# metainfo in their freedesktop places under the prefix.
include(GNUInstallDirs)

set(RUXAMO_APP_ID fr.ruxamo.ruxamo)
set(_res "${CMAKE_CURRENT_LIST_DIR}/../res")

# The 32 x 32 desktop icon is the picture compiled into the program, converted
# at build time so the two cannot drift apart.
find_program(RUXAMO_CONVERT NAMES convert-im6.q16 convert REQUIRED
  DOC "ImageMagick's convert, to make the desktop icon from the program's picture")
set(_icon_png "${CMAKE_CURRENT_BINARY_DIR}/${RUXAMO_APP_ID}.png")
add_custom_command(OUTPUT "${_icon_png}"
  COMMAND "${RUXAMO_CONVERT}" "${_res}/ruxamo.xpm" -strip
          -define png:exclude-chunks=date,time "${_icon_png}"
  DEPENDS "${_res}/ruxamo.xpm"
  COMMENT "Making the 32 x 32 desktop icon"
  VERBATIM)
add_custom_target(ruxamo_desktop_icon ALL DEPENDS "${_icon_png}")

# The program's page, as baked into the program.
configure_file("${_res}/${RUXAMO_APP_ID}.metainfo.xml.in" "${RUXAMO_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS ruxamo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_res}/${RUXAMO_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${RUXAMO_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_icon_png}"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps")
install(FILES "${_res}/ruxamo.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${RUXAMO_APP_ID}.svg")
