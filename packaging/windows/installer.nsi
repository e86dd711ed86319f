; The Windows installer: per user, no administrator rights, a Start-menu
; entry and an uninstaller in the list of installed programs. makensis gets
; VERSION, COPYRIGHT, STAGE (the folder of the zip's files), ICON and OUTFILE.
; A 64-bit Unicode installer for the 64-bit program (and for Wine without wine32).
Target amd64-unicode
!include MUI2.nsh

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tyrdysh2"
Name "Тырдыш II"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tyrdysh2"
RequestExecutionLevel user
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Тырдыш II"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка игры Тырдыш II"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tyrdysh2.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\tyrdysh2.exe"
  File "${STAGE}\README-ru.txt"
  File "${STAGE}\README-en.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Тырдыш II.lnk" "$INSTDIR\tyrdysh2.exe" "" "$INSTDIR\tyrdysh2.exe" 0
  WriteRegStr HKCU "${KEY}" "DisplayName" "Тырдыш II"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\tyrdysh2.exe"
  WriteRegStr HKCU "${KEY}" "Publisher" "Команда Тырдыш"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Тырдыш II.lnk"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\tyrdysh2.exe"
  Delete "$INSTDIR\README-ru.txt"
  Delete "$INSTDIR\README-en.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
