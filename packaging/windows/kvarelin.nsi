; SPDX-FileCopyrightText: 2026 Kvarelin developers
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer of Kvarelin, made by tools/windows/build.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=<version> -DSTAGE=<folder> -DICON=<kvarelin.ico>
;            -DPICTURE=<welcome.bmp> -DOUTFILE=<setup.exe> kvarelin.nsi
; PICTURE is the finish page's picture, drawn by tools/make_artwork.py.
; STAGE holds kvarelin.exe, kvarelin.com, README.txt, the source zip and
; LICENSES\ as the zip has them (the zip's kvarelin-summary.exe is not
; installed: the Start menu has its own way in to the summary).
;
; It installs for the current user only, without administrator rights:
; the program into %LOCALAPPDATA%\Programs\Kvarelin, the Start-menu entries
; «Кварелин» and «Сводка протоколов» (the window of all the logs of a folder)
; and an uninstaller registered under HKCU. The program writes its log to
; the current working folder, so the shortcuts start it in the user's
; Documents folder, where the user can find the logs and may write, and
; where the summary reads them.
;
; Neither the installer nor the uninstaller says it succeeded when it did
; not: both wait for a running Кварелин to be closed (a silent run gives
; up at once, with exit code 3), a file that cannot be written stops the
; installation, and every file the uninstaller cannot delete stops the
; removal (exit code 2).

; A 64-bit installer for a 64-bit program: it runs wherever the program
; does, and under a Wine without its 32-bit half.
Target amd64-unicode
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "FileFunc.nsh"

!ifndef VERSION | STAGE | ICON | PICTURE | OUTFILE
  !error "VERSION, STAGE, ICON, PICTURE and OUTFILE must be defined"
!endif

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarelin"
; The mutex the running program holds (app/running_win.cpp).
!define RUNNING_MUTEX "Local\io.github.kvarelin.kvarelin"
!define SOURCE_ZIP "kvarelin-${VERSION}-source.zip"
; Who Windows' list of programs names as the publisher, in the program's
; own language; the copyright stays with the name the sources give.
!define PUBLISHER "Разработчики программы «Кварелин»"

; The name goes into NSIS's own Russian texts where no text of our own
; replaces them; every page below has its own, in which the name stands
; after the word «программа» in the case the sentence needs.
Name "Кварелин"
Caption "Установка программы «Кварелин» ${VERSION}"
UninstallCaption "Удаление программы «Кварелин» ${VERSION}"
OutFile "${OUTFILE}"
; No "Nullsoft Install System" line over the buttons: the wizard is the
; program's own.
BrandingText " "
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kvarelin"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true
; Windows 10 1809 or later; Qt 6 runs on nothing older.
ManifestSupportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
; A file that cannot be written is never skipped: retry or give up.
AllowSkipFiles off
FileErrorText "Не удаётся записать файл$\r$\n$\r$\n$0$\r$\n$\r$\nЕсли программа «Кварелин» открыта, закройте её и нажмите «Повтор». «Отмена» прерывает установку."

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "Кварелин"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «Кварелин»"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Kvarelin developers, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"

Page custom runningShow runningLeave
!define MUI_PAGE_HEADER_TEXT "Выбор папки установки"
!define MUI_PAGE_HEADER_SUBTEXT "Выберите папку для установки программы «Кварелин»."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа «Кварелин» будет установлена в указанную папку. Чтобы выбрать другую, нажмите кнопку «Обзор». Нажмите кнопку «Установить», чтобы установить программу."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Папка для установки программы «Кварелин»:"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW noWayBack
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Установка"
!define MUI_PAGE_HEADER_SUBTEXT "Подождите, идёт копирование файлов программы «Кварелин»…"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Установка завершена"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Программа «Кварелин» установлена."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Установка прервана"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Программа «Кварелин» не установлена или установлена не полностью."
!insertmacro MUI_PAGE_INSTFILES
; The page has used them; MUI 2 forgets to undefine these two.
!undef MUI_INSTFILESPAGE_ABORTHEADER_TEXT
!undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT

!define MUI_FINISHPAGE_TITLE "Завершение установки программы «Кварелин»"
!define MUI_FINISHPAGE_TEXT "Программа «Кварелин» установлена. Она есть в меню «Пуск» и записывает протоколы тестирования в папку «Документы». Пункт меню «Сводка протоколов» показывает их все в одной таблице.$\r$\n$\r$\nНажмите «Готово», чтобы закончить."
!define MUI_FINISHPAGE_RUN "$INSTDIR\kvarelin.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу «Кварелин»"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Открыть README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.runningShow un.runningLeave
!define MUI_PAGE_HEADER_TEXT "Удаление программы «Кварелин»"
!define MUI_PAGE_HEADER_SUBTEXT "Удаление программы «Кварелин» с компьютера."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа «Кварелин» будет удалена с компьютера. Протоколы тестирования в папке «Документы» и в других папках останутся. Нажмите кнопку «Удалить», чтобы удалить программу."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.noWayBack
!insertmacro MUI_UNPAGE_CONFIRM

!define MUI_PAGE_HEADER_TEXT "Удаление"
!define MUI_PAGE_HEADER_SUBTEXT "Подождите, идёт удаление файлов программы «Кварелин»…"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Удаление завершено"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Программа «Кварелин» удалена с компьютера."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Удаление прервано"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Программа «Кварелин» удалена не полностью."
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"


; The first page a user meets has nothing before it: the page that asks
; to close the program comes only while it runs and has nothing to go back
; to either. «‹ Назад» is off on them (NSIS turns it off only on the first
; page of its list, which is skipped when the program is closed).
!macro NO_WAY_BACK UN
Function ${UN}noWayBack
  GetDlgItem $0 $HWNDPARENT 3
  EnableWindow $0 0
FunctionEnd
!macroend
!insertmacro NO_WAY_BACK ""
!insertmacro NO_WAY_BACK "un."

; Whether a Кварелин of this user is running: $0 is 1 or 0.
!macro IS_RUNNING UN
Function ${UN}isRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
  ${If} $0 P= 0
    StrCpy $0 0
  ${Else}
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $0 1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro IS_RUNNING ""
!insertmacro IS_RUNNING "un."

; The page that asks to close a running Кварелин, shown only while it runs:
; its own buttons «Повтор» (look again) and NSIS's «Отмена» (give up), so
; that they read so on a Windows in any language. TEXT says what cannot go on.
!macro RUNNING_PAGE UN TEXT
Function ${UN}runningShow
  Call ${UN}isRunning
  ${If} $0 == 0
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Программа «Кварелин» открыта" "Закройте её, чтобы продолжить."
  nsDialogs::Create 1018
  Pop $R0
  ${NSD_CreateLabel} 0 0 100% 80u "${TEXT}"
  Pop $R1
  GetDlgItem $R2 $HWNDPARENT 1
  SendMessage $R2 ${WM_SETTEXT} 0 "STR:&Повтор"
  Call ${UN}noWayBack
  nsDialogs::Show
FunctionEnd
Function ${UN}runningLeave
  Call ${UN}isRunning
  ${If} $0 == 1
    Abort
  ${EndIf}
FunctionEnd
!macroend

!insertmacro RUNNING_PAGE "" "Программа «Кварелин» сейчас открыта, и установить её новую копию поверх этой нельзя.$\r$\n$\r$\nЗакройте все окна программы и нажмите «Повтор». «Отмена» прерывает установку."
!insertmacro RUNNING_PAGE "un." "Программа «Кварелин» сейчас открыта, и удалить её нельзя.$\r$\n$\r$\nЗакройте все окна программы и нажмите «Повтор». «Отмена» прерывает удаление."

; A silent run that finds the program open gives up at once, with code 3,
; before it has changed anything.
!macro QUIT_IF_RUNNING_SILENTLY UN
  ${If} ${Silent}
    Call ${UN}isRunning
    ${If} $0 == 1
      SetErrorLevel 3
      Quit
    ${EndIf}
  ${EndIf}
!macroend

; Per user: $SMPROGRAMS and $DOCUMENTS are the user's own.
Function .onInit
  SetShellVarContext current
  !insertmacro QUIT_IF_RUNNING_SILENTLY ""
FunctionEnd

Section "Кварелин"
  ; The program first: if it cannot be replaced, nothing else is.
  SetOutPath "$INSTDIR"
  File "${STAGE}\kvarelin.exe"
  ; The console companion that cmd and PowerShell find first for the word
  ; "kvarelin": it waits for the program's answer (app/console_win.cpp).
  File "${STAGE}\kvarelin.com"
  File "${STAGE}\README.txt"
  File "${STAGE}\${SOURCE_ZIP}"
  SetOutPath "$INSTDIR\LICENSES"
  File "${STAGE}\LICENSES\*.txt"

  ; The shortcuts' working folder is where the logs go, and where the
  ; summary's window reads them. The finish page's "run" starts the program
  ; in this folder too.
  SetOutPath "$DOCUMENTS"
  ClearErrors
  CreateShortcut "$SMPROGRAMS\Кварелин.lnk" "$INSTDIR\kvarelin.exe" "" "$INSTDIR\kvarelin.exe" 0 \
    SW_SHOWNORMAL "" "Тест эльфийской принадлежности"
  CreateShortcut "$SMPROGRAMS\Сводка протоколов.lnk" "$INSTDIR\kvarelin.exe" "--summary-window" \
    "$INSTDIR\kvarelin.exe" 0 SW_SHOWNORMAL "" "Все протоколы тестирования из папки «Документы» в одной таблице"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The size Windows' list of programs shows, in KiB: everything in the
  ; program's folder, the uninstaller too. GetSize clears the error flag,
  ; which is kept aside for it.
  StrCpy $R9 0
  ${If} ${Errors}
    StrCpy $R9 1
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $R8 $1 $2
  ClearErrors
  ${If} $R9 == 1
    SetErrors
  ${EndIf}
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Кварелин"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\kvarelin.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $R8
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP \
      "Не удалось создать пункты меню «Пуск», программу удаления или её запись в реестре." /SD IDOK
    SetErrorLevel 2
    Abort "Установка прервана."
  ${EndIf}
SectionEnd

Function un.onInit
  SetShellVarContext current
  !insertmacro QUIT_IF_RUNNING_SILENTLY "un."
FunctionEnd

; Deletes one file (or the files a pattern names), until none of them is
; left or the user gives up: «Отмена», and a silent run at the first
; failure, stop the removal with code 2, the uninstall entry still there.
!macro CHECKED_DELETE FILE
  Push "${FILE}"
  Call un.checkedDelete
!macroend
Function un.checkedDelete
  Exch $0
  ${Do}
    ClearErrors
    Delete "$0"
    ${IfNot} ${Errors}
    ${AndIfNot} ${FileExists} "$0"
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Не удаётся удалить файл$\r$\n$\r$\n$0$\r$\n$\r$\nЕсли программа «Кварелин» открыта, закройте её и нажмите «Повтор». «Отмена» прерывает удаление." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "Удаление прервано: файл $0 не удалён."
    retry:
  ${Loop}
  Pop $0
FunctionEnd

; Removes exactly what the installer put there; the logs in Documents are
; the user's and stay. The uninstall entry goes last, once every file has.
Section "Uninstall"
  !insertmacro CHECKED_DELETE "$INSTDIR\kvarelin.exe"
  !insertmacro CHECKED_DELETE "$INSTDIR\kvarelin.com"
  !insertmacro CHECKED_DELETE "$SMPROGRAMS\Кварелин.lnk"
  !insertmacro CHECKED_DELETE "$SMPROGRAMS\Сводка протоколов.lnk"
  !insertmacro CHECKED_DELETE "$INSTDIR\README.txt"
  !insertmacro CHECKED_DELETE "$INSTDIR\${SOURCE_ZIP}"
  !insertmacro CHECKED_DELETE "$INSTDIR\LICENSES\*.txt"
  RMDir "$INSTDIR\LICENSES"
  ; The running uninstaller is a copy in the temporary folder: this one
  ; can go.
  !insertmacro CHECKED_DELETE "$INSTDIR\uninstall.exe"
  ; A folder the user has put files of their own in stays, with them.
  RMDir "$INSTDIR"
  ; The installer may have made the Programs folder; it goes when empty.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
