# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The Windows installer ruxamo-VERSION-setup.exe (NSIS) and the zip for use
# without installing, both made by the default build. Their bytes depend on no
# clock: the installer keeps no file dates, the zip's dates are
# SOURCE_DATE_EPOCH, or this version's release date when it is not set.
if(NOT TARGET ruxamo)
  return()
endif()
find_program(RUXAMO_MAKENSIS makensis REQUIRED DOC "NSIS, for the Windows installer")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_win "${PROJECT_SOURCE_DIR}/res/win32")
set(RUXAMO_SETUP "${PROJECT_BINARY_DIR}/ruxamo-${PROJECT_VERSION}-setup.exe")
set(RUXAMO_ZIP "${PROJECT_BINARY_DIR}/ruxamo-${PROJECT_VERSION}.zip")

add_custom_command(OUTPUT "${RUXAMO_SETUP}"
  COMMAND "${RUXAMO_MAKENSIS}" -V2 -INPUTCHARSET UTF8
          "-DVERSION=${PROJECT_VERSION}" "-DEXE=$<TARGET_FILE:ruxamo>"
          "-DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE" "-DICON=${RUXAMO_ICO}"
          "-DOUTFILE=${RUXAMO_SETUP}" "${_win}/installer.nsi"
  DEPENDS ruxamo "$<TARGET_FILE:ruxamo>" "${_win}/installer.nsi" "${RUXAMO_ICO}"
          "${PROJECT_SOURCE_DIR}/LICENSE"
  COMMENT "Making the installer ruxamo-${PROJECT_VERSION}-setup.exe"
  VERBATIM)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND date -u -d "${RUXAMO_RELEASE_DATE}" +%s
    OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
configure_file("${_win}/LISEZMOI.txt" "${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt" @ONLY)
add_custom_command(OUTPUT "${RUXAMO_ZIP}"
  COMMAND Python3::Interpreter "${_win}/make_zip.py" "${RUXAMO_ZIP}" "${_epoch}"
          "ruxamo.exe=$<TARGET_FILE:ruxamo>" "LICENSE=${PROJECT_SOURCE_DIR}/LICENSE"
          "LISEZMOI.txt=${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt"
  DEPENDS ruxamo "$<TARGET_FILE:ruxamo>" "${_win}/make_zip.py" "${PROJECT_SOURCE_DIR}/LICENSE"
          "${CMAKE_CURRENT_BINARY_DIR}/LISEZMOI.txt"
  COMMENT "Making ruxamo-${PROJECT_VERSION}.zip"
  VERBATIM)
add_custom_target(ruxamo_packages ALL DEPENDS "${RUXAMO_SETUP}" "${RUXAMO_ZIP}")
