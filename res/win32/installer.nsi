; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 The RUXAMO authors
; The per-user installer: no administrator rights, the program under the user's
; own programs folder, a Start-menu shortcut and an "Apps & features" entry.
; makensis -DVERSION=2.20 -DEXE=ruxamo.exe -DLICENSE=LICENSE -DICON=ruxamo.ico
;          -DOUTFILE=ruxamo-2.20-setup.exe installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Files keep no build date: two builds give the same bytes.
SetDateSave off
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RUXAMO"
!define PUBLISHER "The RUXAMO authors"

Name "RUXAMO"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\RUXAMO"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ruxamo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "RUXAMO"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de RUXAMO ${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}. GPL-3.0-or-later"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=ruxamo.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\RUXAMO.lnk" "$INSTDIR\ruxamo.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "RUXAMO"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ruxamo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the Apps list reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\RUXAMO.lnk"
  Delete "$INSTDIR\ruxamo.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The user's programs folder only if this left it empty.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
