; SPDX-FileCopyrightText: 2026 Rilvo developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The game's installer, 64-bit, in English and in Russian as Windows' display language
; chooses (English where it is neither). It installs for the current user, without
; administrator rights, into the user's programs folder; for all users into Program Files when
; it runs elevated or is told /AllUsers (/CurrentUser forces the first). /DesktopShortcut adds
; the desktop shortcut in a silent install (/S). scripts/windows-package.sh makes it, passing
; VERSION, OUTFILE, ICON, PICTURE (the welcome and finish pages' bitmap, drawn from the game's
; artwork), LICENSE, SIZE_KB and FILES, the generated list of what to install and to remove;
; makensis -INPUTCHARSET UTF8 reads this file.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include "${FILES}"

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Rilvo"
!define PUBLISHER "Rilvo developers"
; ERROR_ELEVATION_REQUIRED
!define NEEDS_ELEVATION 740

Name "Rilvo"
OutFile "${OUTFILE}"
BrandingText "Rilvo ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

Var AllUsers
Var Elevated
Var DirGiven
Var AllUsersButton
Var CurrentUserButton

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; An installer made without it (an older version's, as the tests make one) has NSIS's own.
!ifdef PICTURE
    !define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"
!endif
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\rilvo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one for a display language that is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString ModeTitle ${LANG_ENGLISH} "Who to install for"
LangString ModeTitle ${LANG_RUSSIAN} "Для кого установить"
LangString ModeText ${LANG_ENGLISH} "Rilvo can be installed for you alone or for every user of this computer."
LangString ModeText ${LANG_RUSSIAN} "Rilvo можно установить только для вас или для всех пользователей этого компьютера."
LangString ModeMe ${LANG_ENGLISH} "For me only (no administrator rights needed)"
LangString ModeMe ${LANG_RUSSIAN} "Только для меня (без прав администратора)"
LangString ModeAll ${LANG_ENGLISH} "For every user (in Program Files)"
LangString ModeAll ${LANG_RUSSIAN} "Для всех пользователей (в Program Files)"
LangString ModeAdmin ${LANG_ENGLISH} "Only an administrator installs for every user: run the installer as an administrator."
LangString ModeAdmin ${LANG_RUSSIAN} "Для всех пользователей ставит только администратор: запустите установку от его имени."
LangString NeedsAdmin ${LANG_ENGLISH} "Only an administrator installs and removes Rilvo for every user: run the program as an administrator."
LangString NeedsAdmin ${LANG_RUSSIAN} "Для всех пользователей Rilvo ставит и удаляет только администратор: запустите программу от имени администратора."
LangString RemovingOld ${LANG_ENGLISH} "Removing the earlier version from"
LangString RemovingOld ${LANG_RUSSIAN} "Удаление прежней версии из"
LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopShortcut ${LANG_RUSSIAN} "Ярлык на рабочем столе"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
!macro VersionKeys LANG DESCRIPTION
    VIAddVersionKey /LANG=${LANG} "ProductName" "Rilvo"
    VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
    VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=${LANG} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}, GPL-3.0-or-later"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH} "Rilvo Setup"
!insertmacro VersionKeys ${LANG_RUSSIAN} "Установка Rilvo"

; The token's own word, not the membership of Administrators: with UAC an administrator's
; programs run with a filtered token unless elevated.
!macro IsElevated un
Function ${un}IsElevated
    StrCpy $Elevated 0
    System::Call 'kernel32::GetCurrentProcess() p.r1'
    System::Call 'advapi32::OpenProcessToken(p r1, i 8, *p .r2) i .r0'
    ${If} $0 <> 0
        ; TokenElevation
        System::Call 'advapi32::GetTokenInformation(p r2, i 20, *i .r3, i 4, *i .r4) i .r0'
        ${If} $0 <> 0
        ${AndIf} $3 <> 0
            StrCpy $Elevated 1
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
FunctionEnd
!macroend
!insertmacro IsElevated ""
!insertmacro IsElevated "un."

; /AllUsers or /CurrentUser as told; otherwise all users where the program runs elevated.
!macro ReadMode un
Function ${un}ReadMode
    Call ${un}IsElevated
    ${GetParameters} $0
    StrCpy $AllUsers $Elevated
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
    ${EndIf}
    ${If} $AllUsers = 1
    ${AndIf} $Elevated = 0
        ClearErrors
        ${GetOptions} $0 "/Elevated" $1
        ${If} ${Errors}
            Call ${un}RunElevated
        ${EndIf}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
        SetErrorLevel ${NEEDS_ELEVATION}
        Quit
    ${EndIf}
FunctionEnd
!macroend


; For all users from an unelevated start: the same program again, elevated (Windows asks
; the user), told /Elevated so that it does not ask once more. Its status is read from what
; it leaves: the key of this version after an install, no key after an uninstall.
Function RunElevated
    ClearErrors
    ExecShellWait "runas" "$EXEPATH" "$0 /Elevated"
    ${IfNot} ${Errors}
        SetRegView 64
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        ${If} $1 == "${VERSION}"
            SetErrorLevel 0
        ${Else}
            SetErrorLevel 1
        ${EndIf}
        Quit
    ${EndIf}
FunctionEnd
; The uninstaller runs from a copy in the temporary folder: that copy again, in the game's
; folder's stead (_?=), so that it ends before this one reads the result.
Function un.RunElevated
    ; Neither this copy nor the elevated one may stand in the folder that goes.
    SetOutPath $TEMP
    ClearErrors
    ExecShellWait "runas" "$EXEPATH" "$0 /Elevated _?=$INSTDIR"
    ${IfNot} ${Errors}
        ClearErrors
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
        ${If} ${Errors}
            SetErrorLevel 0
        ${Else}
            SetErrorLevel 1
        ${EndIf}
        Quit
    ${EndIf}
FunctionEnd

!insertmacro ReadMode ""
!insertmacro ReadMode "un."

; Where the earlier install of the same kind is, the new one goes; otherwise into the
; folder of the kind, unless /D= named one.
Function ApplyMode
    ${If} $AllUsers = 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ${If} $DirGiven = 1
        Return
    ${EndIf}
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${ElseIf} $AllUsers = 1
        StrCpy $INSTDIR "$PROGRAMFILES64\Rilvo"
    ${Else}
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Rilvo"
    ${EndIf}
FunctionEnd

Function ModePage
    !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeText)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateRadioButton} 0 10u 100% 12u "$(ModeMe)"
    Pop $CurrentUserButton
    ${NSD_CreateRadioButton} 0 30u 100% 12u "$(ModeAll)"
    Pop $AllUsersButton
    ${If} $Elevated = 0
        EnableWindow $AllUsersButton 0
        ${NSD_CreateLabel} 12u 46u 95% 24u "$(ModeAdmin)"
        Pop $0
    ${EndIf}
    ${If} $AllUsers = 1
        ${NSD_Check} $AllUsersButton
    ${Else}
        ${NSD_Check} $CurrentUserButton
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $AllUsersButton $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    Call ApplyMode
FunctionEnd

Section "Rilvo" MainSection
    SectionIn RO
    StrCpy $2 "/CurrentUser"
    ${If} $AllUsers = 1
        StrCpy $2 "/AllUsers"
    ${EndIf}
    ; An earlier install of the same kind is removed by its own uninstaller first, so that
    ; a file the old version had and this one has not does not stay behind.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegDWORD $5 SHCTX "${UNINSTALL_KEY}" "ParentFolderMade"
    ReadRegDWORD $6 SHCTX "${UNINSTALL_KEY}" "UninstallKeyMade"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "$(RemovingOld) $0"
        ExecWait '"$0\uninstall.exe" /S $2 _?=$0' $1
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
    ; The folder above the game's is removed with it only where an install made it; the
    ; uninstaller of the earlier one, run in its folder, leaves it.
    ${GetParent} $INSTDIR $3
    StrCpy $4 0
    ${IfNot} ${FileExists} "$3\*.*"
    ${OrIf} $5 = 1
        StrCpy $4 1
    ${EndIf}

    ; So is the key that holds the programs' entries, which a user's registry may lack.
    ClearErrors
    EnumRegKey $7 SHCTX "${UNINSTALL_PARENT}" 0
    ${If} ${Errors}
        StrCpy $6 1
    ${EndIf}

    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Rilvo.lnk" "$INSTDIR\rilvo.exe" "" "$INSTDIR\rilvo.exe" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Rilvo"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rilvo.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $2'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S $2'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $4 = 1
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "ParentFolderMade" 1
    ${EndIf}
    ${If} $6 = 1
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "UninstallKeyMade" 1
    ${EndIf}
SectionEnd

Section /o "$(DesktopShortcut)" DesktopSection
    CreateShortCut "$DESKTOP\Rilvo.lnk" "$INSTDIR\rilvo.exe" "" "$INSTDIR\rilvo.exe" 0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

Function .onInit
    StrCpy $DirGiven 0
    ${If} $INSTDIR != ""
        StrCpy $DirGiven 1
    ${EndIf}
    Call ReadMode
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/DesktopShortcut" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${DesktopSection} ${SF_SELECTED}
    ${EndIf}
    Call ApplyMode
FunctionEnd

Function un.onInit
    Call un.ReadMode
    ${If} $AllUsers = 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; Only what the install made, file by file: whatever else is in the folder (a saved game,
; say) stays, and so does the folder then.
Section "Uninstall"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "ParentFolderMade"
    ReadRegDWORD $1 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
    ReadRegDWORD $3 SHCTX "${UNINSTALL_KEY}" "UninstallKeyMade"
    !insertmacro RemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ${If} $0 = 1
        ${GetParent} $INSTDIR $2
        RMDir $2
    ${EndIf}
    Delete "$SMPROGRAMS\Rilvo.lnk"
    ${If} $1 = 1
        Delete "$DESKTOP\Rilvo.lnk"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $3 = 1
        DeleteRegKey /ifempty SHCTX "${UNINSTALL_PARENT}"
    ${EndIf}
SectionEnd
