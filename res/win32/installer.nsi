; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 The RUXAMO authors
; The per-user installer: no administrator rights, the program under the user's
; own programs folder, a Start-menu shortcut and an "Apps & features" entry.
; makensis -DVERSION=2.20 -DEXE=ruxamo.exe -DLICENSE=LICENSE.txt -DICON=ruxamo.ico
;          -DDESCRIPTION=... -DABOUT_URL=... -DHELP_URL=... -DCONTACT=...
;          -DOUTFILE=ruxamo-2.20-setup.exe installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Files keep no build date: two builds give the same bytes.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true
; A file that cannot be written stops the install: never "Ignore", never a
; version number over an old program.
AllowSkipFiles off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RUXAMO"
!define PUBLISHER "The RUXAMO authors"

Name "RUXAMO ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\RUXAMO"
; A reinstall or an upgrade goes where the last one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "RUXAMO ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ruxamo.exe"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks no acceptance: the page informs, "Suivant" goes on.
!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "RUXAMO est un logiciel libre : voici sa licence."
!define MUI_LICENSEPAGE_TEXT_TOP "Licence publique générale GNU, version 3 ou ultérieure :"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Vous pouvez utiliser RUXAMO sans restriction ; la licence dit à quelles conditions le copier, le modifier et le redistribuer. Elle est installée avec le programme (LICENSE.txt)."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
; Every stop comes before the first change.
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Rien n'a été installé ni changé."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; MUI2 leaves this one defined after its page.
!undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Rien n'a été désinstallé."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
; NSIS's French gives "Parcourir" the A; Alt+P, as users press it, reached
; "< Précédent". Each button of the folder page now has its own letter.
LangString ^BrowseBtn ${LANG_FRENCH} "&Parcourir…"
LangString ^BackBtn ${LANG_FRENCH} "< Pré&cédent"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "RUXAMO"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de RUXAMO ${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}. GPL-3.0-or-later"

; WaitClosed DIR WHAT: returns once DIR\ruxamo.exe can be written (a running
; program's file cannot), or aborts when the user cancels. Silent, it cancels:
; the run ends with exit code 2 and nothing changed.
!macro WAIT_CLOSED un
  Function ${un}WaitClosed
    Exch $R1
    Exch
    Exch $R0
    Push $0
    retry:
    ${If} ${FileExists} "$R0\ruxamo.exe"
      ClearErrors
      FileOpen $0 "$R0\ruxamo.exe" a
      ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "RUXAMO est ouvert. Fermez-le, puis réessayez pour continuer $R1, ou annulez pour l'abandonner." /SD IDCANCEL IDRETRY retry
        DetailPrint "RUXAMO est ouvert : rien n'a été changé."
        SetErrorLevel 2
        Abort
      ${EndIf}
      FileClose $0
    ${EndIf}
    Pop $0
    Pop $R0
    Pop $R1
  FunctionEnd
!macroend
!insertmacro WAIT_CLOSED ""
!insertmacro WAIT_CLOSED "un."

Section
  SetShellVarContext current
  Push "$INSTDIR"
  Push "l'installation"
  Call WaitClosed

  ; An install elsewhere is moved here, not left as a second copy whose
  ; uninstaller would later take this one's shortcut and Apps entry.
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 != ""
  ${AndIf} $R2 != "$INSTDIR"
  ${AndIf} ${FileExists} "$R2\uninstall.exe"
    Push "$R2"
    Push "l'installation"
    Call WaitClosed
    ClearErrors
    ExecWait '"$R2\uninstall.exe" /S _?=$R2' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
    ${OrIf} ${FileExists} "$R2\ruxamo.exe"
      MessageBox MB_OK|MB_ICONSTOP "RUXAMO n'a pas pu être retiré de $R2 : rien n'a été installé." /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    Delete "$R2\uninstall.exe"
    RMDir "$R2"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=ruxamo.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\RUXAMO.lnk" "$INSTDIR\ruxamo.exe" "" "$INSTDIR\ruxamo.exe" 0 \
    SW_SHOWNORMAL "" "${DESCRIPTION}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "RUXAMO"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ruxamo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${ABOUT_URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${HELP_URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Contact" "${CONTACT}"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the Apps list reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Push "$INSTDIR"
  Push "la désinstallation"
  Call un.WaitClosed
  ; The program first: if it cannot go, nothing else has gone either.
  Delete "$INSTDIR\ruxamo.exe"
  ${If} ${FileExists} "$INSTDIR\ruxamo.exe"
    MessageBox MB_OK|MB_ICONSTOP "RUXAMO n'a pas pu être supprimé : rien n'a été désinstallé." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The shortcut and the Apps entry belong to the install the key names: a
  ; stale copy elsewhere leaves them to it.
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 == "$INSTDIR"
  ${OrIf} $R2 == ""
    Delete "$SMPROGRAMS\RUXAMO.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
