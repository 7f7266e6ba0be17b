; Korvane's installer. Korvane keeps its settings ("HotKey.ini") and its
; script folder ("script\") beside the program, so it installs per user into
; the user's own programs folder, where it may write, without administrator
; rights. The uninstaller removes the files installed here and keeps the
; user's settings and scripts unless asked to remove them too.
;
; scripts/package.sh compiles it with these definitions:
;   KV_VERSION       the version text ("2012.934")
;   KV_FILE_VERSION  the same in four numbers ("2012.934.0.0")
;   KV_TARGET        x86-unicode (the shipped 32-bit program) or amd64-unicode
;   KV_FILES         folder with install-files.nsh and uninstall-files.nsh,
;                    generated from the staged program folder
;   KV_OUTFILE       the installer to write
; Command line: /S silent, /D=folder (last) the install folder, /LANG=id
; (2052, 1033 or 1046) the language without asking; the uninstaller takes
; /S and /REMOVEUSERDATA (also remove the settings and scripts).
Unicode true
!ifndef KV_VERSION | KV_FILE_VERSION | KV_TARGET | KV_FILES | KV_OUTFILE
  !error "Define KV_VERSION, KV_FILE_VERSION, KV_TARGET, KV_FILES and KV_OUTFILE (see scripts/package.sh)"
!endif
Target ${KV_TARGET}

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "Korvane"
!define SETTINGS_KEY "Software\Korvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane"

Name "${PRODUCT}"
OutFile "${KV_OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${KV_VERSION}"
ShowInstDetails show
ShowUninstDetails show

; The language chosen at install is kept for the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${SETTINGS_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
; Asked at every interactive install, the last choice preselected.
!define MUI_LANGDLL_ALWAYSSHOW
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Korvane.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; English first: the language of systems that speak none of the three.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString ProgramSection ${LANG_ENGLISH} "Korvane (required)"
LangString ProgramSection ${LANG_SIMPCHINESE} "Korvane (必需)"
LangString ProgramSection ${LANG_PORTUGUESEBR} "Korvane (obrigatório)"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString DesktopSection ${LANG_PORTUGUESEBR} "Atalho na área de trabalho"
LangString UserDataSection ${LANG_ENGLISH} "Also remove my settings and scripts"
LangString UserDataSection ${LANG_SIMPCHINESE} "同时删除我的设置和脚本"
LangString UserDataSection ${LANG_PORTUGUESEBR} "Remover também minhas configurações e scripts"

VIProductVersion "${KV_FILE_VERSION}"
VIFileVersion "${KV_FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${KV_VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${KV_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${KV_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Korvane developers"

; /LANG=id picks the language without the question when it names one of ours.
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${If} ${Errors}
    StrCpy $R1 ""
  ${EndIf}
  ${If} $R1 == ${LANG_ENGLISH}
  ${OrIf} $R1 == ${LANG_SIMPCHINESE}
  ${OrIf} $R1 == ${LANG_PORTUGUESEBR}
    StrCpy $LANGUAGE $R1
  ${Else}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

; Writes a program setting into HotKey.ini only when the user has none yet,
; so a second install keeps what the user chose.
!macro SeedSetting Section Key Value
  ClearErrors
  ReadINIStr $0 "$INSTDIR\HotKey.ini" "${Section}" "${Key}"
  ${If} ${Errors}
    WriteINIStr "$INSTDIR\HotKey.ini" "${Section}" "${Key}" "${Value}"
  ${EndIf}
!macroend

Section "$(ProgramSection)" ProgramSection
  SectionIn RO
  SetShellVarContext current
  !include "${KV_FILES}/install-files.nsh"
  ; The installer has settled the desktop shortcut (the program would ask at
  ; its first start) and the interface language (the installer's own).
  !insertmacro SeedSetting "CreateIcon" "IsYN" "0"
  !insertmacro SeedSetting "DefaultLang" "val" "$LANGUAGE"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Korvane.exe"
  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${KV_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Korvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(DesktopSection)" DesktopSection
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Korvane.exe"
SectionEnd

Section "-un.Program"
  SetShellVarContext current
  !include "${KV_FILES}/uninstall-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
SectionEnd

Section /o "un.$(UserDataSection)" UserDataSection
  Delete "$INSTDIR\HotKey.ini"
  RMDir /r "$INSTDIR\script"
SectionEnd

; After the sections: it selects one of them.
Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/REMOVEUSERDATA" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UserDataSection}
  ${EndIf}
FunctionEnd

; Last: the folder goes only when nothing of the user's is left in it, and
; the uninstall entry goes once everything else is done.
Section "-un.Finish"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
