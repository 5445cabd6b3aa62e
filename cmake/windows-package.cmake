# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The Windows installer ruxamo-VERSION-setup.exe (NSIS, per user), the MSI
# ruxamo-VERSION.msi (wixl, per machine) and the zip for use without
# installing, all made by the default build. Their bytes depend on no clock:
# the installer keeps no file dates, the MSI's and the zip's dates are
# SOURCE_DATE_EPOCH, or this version's release date when it is not set.
if(NOT TARGET ruxamo)
  return()
endif()
find_program(RUXAMO_MAKENSIS makensis REQUIRED DOC "NSIS, for the Windows installer")
find_program(RUXAMO_WIXL wixl REQUIRED DOC "wixl (msitools), for the MSI")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_win "${PROJECT_SOURCE_DIR}/res/win32")
set(RUXAMO_SETUP "${PROJECT_BINARY_DIR}/ruxamo-${PROJECT_VERSION}-setup.exe")
set(RUXAMO_MSI "${PROJECT_BINARY_DIR}/ruxamo-${PROJECT_VERSION}.msi")
set(RUXAMO_ZIP "${PROJECT_BINARY_DIR}/ruxamo-${PROJECT_VERSION}.zip")
set(_licence "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt")
# The Apps entry's links, from the settings of ui/: the program's page, the author's
# home page for help, the author's address.
set(_about "https://${RUXAMO_PROGRAM_HOST}/ruxamo")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND date -u -d "${RUXAMO_RELEASE_DATE}" +%s
    OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# One licence text for the installers and the zip, as Notepad reads it.
add_custom_command(OUTPUT "${_licence}"
  COMMAND Python3::Interpreter "${_win}/make_zip.py" --text "${PROJECT_SOURCE_DIR}/LICENSE" "${_licence}"
  DEPENDS "${_win}/make_zip.py" "${PROJECT_SOURCE_DIR}/LICENSE"
  VERBATIM)

add_custom_command(OUTPUT "${RUXAMO_SETUP}"
  COMMAND "${RUXAMO_MAKENSIS}" -V2 -INPUTCHARSET UTF8
          "-DVERSION=${PROJECT_VERSION}" "-DEXE=$<TARGET_FILE:ruxamo>"
          "-DLICENSE=${_licence}" "-DICON=${RUXAMO_ICO}"
          "-DDESCRIPTION=${PROJECT_DESCRIPTION}" "-DABOUT_URL=${_about}"
          "-DHELP_URL=${RUXAMO_AUTHOR_HOME_PAGE}" "-DCONTACT=${RUXAMO_AUTHOR_EMAIL}"
          "-DOUTFILE=${RUXAMO_SETUP}" "${_win}/installer.nsi"
  DEPENDS ruxamo "$<TARGET_FILE:ruxamo>" "${_win}/installer.nsi" "${RUXAMO_ICO}" "${_licence}"
  COMMENT "Making the installer ruxamo-${PROJECT_VERSION}-setup.exe"
  VERBATIM)

# The same arguments make the test's later version: kept in a file for it.
set(RUXAMO_MSI_ARGS "${RUXAMO_WIXL}" "${_epoch}" "${_win}/ruxamo.wxs"
    "Exe=$<TARGET_FILE:ruxamo>" "License=${_licence}" "Icon=${RUXAMO_ICO}"
    "Description=${PROJECT_DESCRIPTION}" "AboutUrl=${_about}"
    "HelpUrl=${RUXAMO_AUTHOR_HOME_PAGE}" "Contact=${RUXAMO_AUTHOR_EMAIL}")
add_custom_command(OUTPUT "${RUXAMO_MSI}"
  COMMAND Python3::Interpreter "${_win}/make_msi.py" "${RUXAMO_MSI}" "${PROJECT_VERSION}"
          ${RUXAMO_MSI_ARGS}
  DEPENDS ruxamo "$<TARGET_FILE:ruxamo>" "${_win}/make_msi.py" "${_win}/ruxamo.wxs"
          "${RUXAMO_ICO}" "${_licence}"
  COMMENT "Making the MSI ruxamo-${PROJECT_VERSION}.msi"
  VERBATIM)
list(JOIN RUXAMO_MSI_ARGS "\n" _lines)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/msi-args.txt" CONTENT "${_lines}\n")

configure_file("${_win}/LISEZMOI.txt" "${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt" @ONLY)
add_custom_command(OUTPUT "${RUXAMO_ZIP}"
  COMMAND Python3::Interpreter "${_win}/make_zip.py" "${RUXAMO_ZIP}" "${_epoch}"
          "ruxamo.exe=$<TARGET_FILE:ruxamo>" "LICENSE.txt=${_licence}"
          "LISEZMOI.txt=${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt"
  DEPENDS ruxamo "$<TARGET_FILE:ruxamo>" "${_win}/make_zip.py" "${_licence}"
          "${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt"
  COMMENT "Making ruxamo-${PROJECT_VERSION}.zip"
  VERBATIM)
add_custom_target(ruxamo_packages ALL DEPENDS "${RUXAMO_SETUP}" "${RUXAMO_MSI}" "${RUXAMO_ZIP}")
