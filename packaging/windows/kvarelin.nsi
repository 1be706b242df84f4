; SPDX-FileCopyrightText: 2026 Kvarelin developers
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer of Kvarelin, made by tools/windows/build.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.1 -DSTAGE=<folder> -DICON=<kvarelin.ico>
;            -DOUTFILE=<setup.exe> kvarelin.nsi
; STAGE holds kvarelin.exe, README.txt and LICENSES\ as the zip has them.
;
; It installs for the current user only, without administrator rights:
; the program into %LOCALAPPDATA%\Programs\Kvarelin, the Start-menu entry
; «Кварелин» and an uninstaller registered under HKCU. The program writes its
; log to the current working folder, so the shortcut starts it in the user's
; Documents folder, where the user can find the logs and may write.

; A 64-bit installer for a 64-bit program: it runs wherever the program
; does, and under a Wine without its 32-bit half.
Target amd64-unicode
!include "MUI2.nsh"

!ifndef VERSION | STAGE | ICON | OUTFILE
  !error "VERSION, STAGE, ICON and OUTFILE must be defined"
!endif

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarelin"

Name "Кварелин"
Caption "Кварелин ${VERSION}: установка"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kvarelin"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true
; Windows 10 1809 or later; Qt 6 runs on nothing older.
ManifestSupportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "Кварелин"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «Кварелин»"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Kvarelin developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kvarelin.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить «Кварелин»"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Открыть README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Per user: $SMPROGRAMS and $DOCUMENTS are the user's own.
Function .onInit
  SetShellVarContext current
FunctionEnd

Section "Кварелин"
  SetOutPath "$INSTDIR"
  File "${STAGE}\kvarelin.exe"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\LICENSES"
  File "${STAGE}\LICENSES\*.*"

  ; The shortcut's working folder is where the logs go. The finish page's
  ; "run" starts the program in this folder too.
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$SMPROGRAMS\Кварелин.lnk" "$INSTDIR\kvarelin.exe" "" "$INSTDIR\kvarelin.exe" 0 \
    SW_SHOWNORMAL "" "Тест эльфийской принадлежности"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Кварелин"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Kvarelin developers"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\kvarelin.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; Removes exactly what the installer put there; the logs in Documents are
; the user's and stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\Кварелин.lnk"
  Delete "$INSTDIR\kvarelin.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSES\*.*"
  RMDir "$INSTDIR\LICENSES"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The installer may have made the Programs folder; it goes when empty.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
