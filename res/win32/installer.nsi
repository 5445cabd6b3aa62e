; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 The RUXAMO authors
; The per-user installer: no administrator rights, the program under the user's
; own programs folder, a Start-menu shortcut and an "Apps & features" entry.
; makensis -DVERSION=2.20 -DEXE=ruxamo.exe -DLICENSE=LICENSE.txt -DICON=ruxamo.ico
;          -DDESCRIPTION=... -DABOUT_URL=... -DHELP_URL=... -DCONTACT=...
;          -DOUTFILE=ruxamo-2.20-setup.exe installer.nsi
; A failed install changes nothing: the folder is checked before anything is
; written, the new files are written whole under temporary names, and only then
; does an old copy elsewhere go and do the new files take their places.
; Exit codes of a silent run: 0 installed; 2 RUXAMO open; 3 the folder cannot
; take RUXAMO (not writable, a file in the way, the disk full); 4 a later
; version is installed; 5 Windows older than 10. Nothing changed unless 0.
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
!include "WinVer.nsh"
!include "WordFunc.nsh"

!define EXIT_OPEN 2
!define EXIT_FOLDER 3
!define EXIT_NEWER 4
!define EXIT_WINDOWS 5

; Why $INSTDIR cannot take RUXAMO, or empty (CheckFolder).
Var Problem
; The deepest folder of $INSTDIR that existed before: the ones below it are ours.
Var Existing
; 1 while new files are being written under their temporary names.
Var Staging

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
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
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


; CheckFolder: sets $Problem to why $INSTDIR cannot take RUXAMO, in French, or
; to "" when it can; $Existing to its deepest folder that exists. Writes
; nothing that it does not remove.
Function CheckFolder
  Push $0
  Push $1
  Push $2
  StrCpy $Problem ""
  StrCpy $0 "$INSTDIR"
  ${Do}
    ; Attributes, not "$0\*.*": an empty drive's root lists nothing.
    StrCpy $1 "$0"
    StrCpy $2 "$0" "" -1
    ${If} $2 == ":"
      StrCpy $1 "$0\"
    ${EndIf}
    System::Call 'kernel32::GetFileAttributesW(w r1) i .r2'
    ${If} $2 != -1
      IntOp $2 $2 & 0x10
      ${If} $2 != 0
        ${ExitDo}
      ${EndIf}
      StrCpy $Problem "« $0 » est un fichier, pas un dossier"
      Goto done
    ${EndIf}
    ${GetParent} "$0" $1
    ${If} $1 == ""
    ${OrIf} $1 == $0
      StrCpy $Problem "le disque de ce dossier n'existe pas"
      Goto done
    ${EndIf}
    StrCpy $0 $1
  ${Loop}
  StrCpy $Existing $0
  StrCpy $2 "$0" "" -1
  ${If} $2 == ":"
    StrCpy $0 "$0\"
  ${EndIf}
  ; Write access as the system grants it: a new file, gone when closed.
  ; (NSIS's GetTempFileName falls back to the temporary folder, and Wine's
  ; GetTempFileNameW answers as if it had made one.)
  System::Call 'kernel32::GetTickCount() i .r2'
  System::Call 'kernel32::CreateFileW(w "$0\ruxamo-$2.tmp", i 0x40000000, i 0, p 0, i 1, i 0x04000080, p 0) p .r1'
  ${If} $1 == -1
    StrCpy $Problem "vous ne pouvez pas écrire dans le dossier « $0 »"
    Goto done
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p r1)'
  ; The space the program's files take, in KiB, against what the disk has left.
  SectionGetSize 0 $1
  System::Call 'kernel32::GetDiskFreeSpaceExW(w r0, *l .r2, *l, *l) i'
  System::Int64Op $2 / 1024
  Pop $2
  System::Int64Op $2 < $1
  Pop $0
  ${If} $0 != 0
    StrCpy $Problem "il ne reste que $2 Kio sur ce disque, RUXAMO en demande $1"
  ${EndIf}
  done:
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function DirectoryLeave
  Call CheckFolder
  ${If} $Problem != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "RUXAMO ne peut pas être installé dans « $INSTDIR » : $Problem. Choisissez un autre dossier."
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  ; The program needs functions of Windows 10.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "RUXAMO ${VERSION} demande Windows 10 ou une version plus récente de Windows : rien n'a été installé." /SD IDOK
    SetErrorLevel ${EXIT_WINDOWS}
    Abort
  ${EndIf}
  ; An older version over a later one: asked, refused when silent.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 == 1
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "RUXAMO $0, plus récent, est installé. Le remplacer par RUXAMO ${VERSION}, plus ancien ?" /SD IDNO IDYES older
      SetErrorLevel ${EXIT_NEWER}
      Abort
      older:
    ${EndIf}
  ${EndIf}
  ${If} ${Silent}
    ; A /D= folder that NSIS finds unusable (a file on its path, no drive)
    ; is replaced by the remembered one: an explicit choice is never
    ; overridden. $CMDLINE ends before /D=; the process's own line does not.
    StrCpy $0 ""
    System::Call 'kernel32::GetCommandLineW() w .r2'
    ${WordFind} "$2" " /D=" "+1}" $1
    ${If} $1 != "$2"
      StrCpy $0 $1
    ${EndIf}
    ${If} $0 != ""
    ${AndIf} $0 != "$INSTDIR"
    ${AndIf} $0 != "$INSTDIR\"
      StrCpy $Problem "ce n'est pas le chemin complet d'un dossier"
      StrCpy $INSTDIR $0
    ${Else}
      Call CheckFolder
    ${EndIf}
    ${If} $Problem != ""
      SetErrorLevel ${EXIT_FOLDER}
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

; RemoveStaged: the new files not yet in place, and the folders made for them.
Function RemoveStaged
  Push $0
  SetOutPath "$TEMP"
  Delete "$INSTDIR\ruxamo.exe.new"
  Delete "$INSTDIR\LICENSE.txt.new"
  Delete "$INSTDIR\uninstall.exe.new"
  StrCpy $0 "$INSTDIR"
  ${Do}
    ${If} $0 == $Existing
    ${OrIf} $0 == ""
      ${ExitDo}
    ${EndIf}
    RMDir $0
    ${GetParent} "$0" $0
  ${Loop}
  Pop $0
FunctionEnd

; PutInPlace NAME: NAME.new becomes NAME, the old one kept as NAME.old until
; every file is in place. Sets the error flag on failure, having put back NAME.
Function PutInPlace
  Exch $0
  Delete "$INSTDIR\$0.old"
  ClearErrors
  ${If} ${FileExists} "$INSTDIR\$0"
    Rename "$INSTDIR\$0" "$INSTDIR\$0.old"
  ${EndIf}
  ${IfNot} ${Errors}
    Rename "$INSTDIR\$0.new" "$INSTDIR\$0"
    ${If} ${Errors}
      Rename "$INSTDIR\$0.old" "$INSTDIR\$0"
      SetErrors
    ${EndIf}
  ${EndIf}
  Pop $0
FunctionEnd

; PutBack NAME: undoes PutInPlace NAME.
Function PutBack
  Exch $0
  ${If} ${FileExists} "$INSTDIR\$0.old"
    Delete "$INSTDIR\$0"
    Rename "$INSTDIR\$0.old" "$INSTDIR\$0"
  ${Else}
    Delete "$INSTDIR\$0"
  ${EndIf}
  Pop $0
FunctionEnd

Function WriteFailed
  Call RemoveStaged
  MessageBox MB_OK|MB_ICONSTOP "RUXAMO n'a pas pu être écrit dans « $INSTDIR » (le disque est-il plein ?) : rien n'a été installé ni changé." /SD IDOK
  SetErrorLevel ${EXIT_FOLDER}
FunctionEnd

; A file could not be written (the disk filled): the install stopped there.
Function .onInstFailed
  ${If} $Staging == 1
    Call RemoveStaged
    SetErrorLevel ${EXIT_FOLDER}
  ${EndIf}
FunctionEnd

Section
  SetShellVarContext current
  Push "$INSTDIR"
  Push "l'installation"
  Call WaitClosed

  ; An install elsewhere is moved here, not left as a second copy whose
  ; uninstaller would later take this one's shortcut and Apps entry. It must
  ; not be running either, before anything is written.
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 != ""
  ${AndIf} $R2 != "$INSTDIR"
  ${AndIf} ${FileExists} "$R2\uninstall.exe"
    Push "$R2"
    Push "l'installation"
    Call WaitClosed
  ${Else}
    StrCpy $R2 ""
  ${EndIf}

  ; The new files, whole, beside whatever is there.
  Call CheckFolder
  ${If} $Problem != ""
    MessageBox MB_OK|MB_ICONSTOP "RUXAMO ne peut pas être installé dans « $INSTDIR » : $Problem. Rien n'a été installé ni changé." /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Abort
  ${EndIf}
  StrCpy $Staging 1
  SetOutPath "$INSTDIR"
  ; Leftovers of a run that was stopped.
  Delete "$INSTDIR\ruxamo.exe.new"
  Delete "$INSTDIR\LICENSE.txt.new"
  Delete "$INSTDIR\uninstall.exe.new"
  ; A file that cannot be written stops the install here, and .onInstFailed
  ; removes what was written.
  File "/oname=ruxamo.exe.new" "${EXE}"
  File "/oname=LICENSE.txt.new" "${LICENSE}"
  ClearErrors
  WriteUninstaller "$INSTDIR\uninstall.exe.new"
  ${If} ${Errors}
    Call WriteFailed
    Abort
  ${EndIf}

  ; Only now does the old copy go.
  ${If} $R2 != ""
    ClearErrors
    ExecWait '"$R2\uninstall.exe" /S _?=$R2' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
    ${OrIf} ${FileExists} "$R2\ruxamo.exe"
      Call RemoveStaged
      MessageBox MB_OK|MB_ICONSTOP "RUXAMO n'a pas pu être retiré de $R2 : rien n'a été installé." /SD IDOK
      SetErrorLevel ${EXIT_OPEN}
      Abort
    ${EndIf}
    Delete "$R2\uninstall.exe"
    RMDir "$R2"
  ${EndIf}

  ; Into place, each old file kept until all are.
  ClearErrors
  Push "ruxamo.exe"
  Call PutInPlace
  ${IfNot} ${Errors}
    Push "LICENSE.txt"
    Call PutInPlace
    ${IfNot} ${Errors}
      Push "uninstall.exe"
      Call PutInPlace
      ${If} ${Errors}
        Push "LICENSE.txt"
        Call PutBack
        Push "ruxamo.exe"
        Call PutBack
        SetErrors
      ${EndIf}
    ${Else}
      Push "ruxamo.exe"
      Call PutBack
      SetErrors
    ${EndIf}
  ${EndIf}
  ${If} ${Errors}
    Call WriteFailed
    Abort
  ${EndIf}
  StrCpy $Staging 0
  Delete "$INSTDIR\ruxamo.exe.old"
  Delete "$INSTDIR\LICENSE.txt.old"
  Delete "$INSTDIR\uninstall.exe.old"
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
