# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Install layout: the program, its desktop entry, hicolor icons, AppStream
# metainfo and man pages in their freedesktop places under the prefix.
include(GNUInstallDirs)

# Named by the metainfo and the man pages only; a placeholder like the others.
set(RUXAMO_BUG_TRACKER "https://auteur-ruxamo.example/ruxamo/bogues"
    CACHE STRING "Web address where users report bugs")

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

# The program's page, as baked into the program, and this version's date.
configure_file("${_res}/${RUXAMO_APP_ID}.metainfo.xml.in" "${RUXAMO_APP_ID}.metainfo.xml" @ONLY)
configure_file("${_res}/ruxamo.1.in" "man/ruxamo.1" @ONLY)
configure_file("${_res}/ruxamo.fr.1.in" "man/fr/ruxamo.1" @ONLY)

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
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/man/ruxamo.1"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/man/fr/ruxamo.1"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/fr/man1")
