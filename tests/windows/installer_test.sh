#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer and the zip as a Windows player meets them, under wine on Xvfb, in a prefix
# of its own: a silent install for the current user and one for all users, each with its
# file list, Start menu shortcut, the game started from it and quit with Ctrl+E, the
# Uninstall key's values and an install of the same version over it; an install over an
# older version; then the uninstaller, after which the prefix's files and registry are as
# before and the saved game in the player's documents is whole. The zip is unpacked in a
# folder with a space and Cyrillic letters and the game starts from there.
#   installer_test.sh BUILD    with BUILD/dist as windows-package.sh leaves it
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/lib.sh"
tree=$here
here=$tree/tests/windows
build=$(realpath "$1")
"$tree/scripts/deps.sh" wine wine64 xvfb xdotool python3 python3-pil nsis
# On an X server of its own, the end-to-end tests' (session.py): the script runs again in it.
if [ -z "${RILVO_INSTALLER_SESSION:-}" ]; then
    RILVO_INSTALLER_SESSION=1 exec /usr/bin/python3 -B "$tree/tests/e2e/session.py" -- bash "$0" "$@"
fi
: "${RILVO_E2E_WAIT:=90}"
# Runs CMD... until it succeeds, for RILVO_E2E_WAIT seconds at most.
poll() {
    local deadline=$((SECONDS + RILVO_E2E_WAIT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
version=$(sed -n 's/^project(rilvo VERSION \([0-9.]*\).*/\1/p' "$tree/CMakeLists.txt")
setup=$build/dist/rilvo-$version-setup.exe
zip=$build/dist/rilvo-$version-windows-x64.zip
work=$(mktemp -d)
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko, which wineboot would offer to download, and none of the menu entries
# for this machine's desktop that wine makes of a shortcut, which are no part of Windows.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
# What wine's own programs and the games say goes here: a program that crashes says so there
# ("Unhandled ..."), and wine's debugger then writes to the registry, which the comparisons
# would show with no word of which program it was.
wine_log=$work/wine.log
passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
    fi
}
# same WHAT EXPECTED ACTUAL
same() {
    [ "$2" = "$3" ] && return 0
    echo "$1 differs:"
    diff <(echo "$2") <(echo "$3") || true
    return 1
}

wineboot --init >>"$wine_log" 2>&1
wineserver --wait
# asked COMMAND...: what the command prints, asked again when it prints nothing, as wine's
# tools may under load while the prefix's services start; fails, with wine's words, after 5.
asked() {
    local answer try
    for try in 1 2 3 4 5; do
        answer=$("$@" 2>"$work/asked.err" | tr -d '\r\0') || true
        cat "$work/asked.err" >>"$wine_log"
        [ -z "$answer" ] || { printf '%s\n' "$answer"; return 0; }
        sleep "$try"
    done
    echo "no answer from $*: $(cat "$work/asked.err")" >&2
    return 1
}
# A folder of Windows' by its variable: an unexpanded %NAME% is no answer.
win() {
    local value
    value=$(asked wine cmd /c echo "$1")
    [ "$value" != "$1" ] || { echo "wine does not know $1" >&2; return 1; }
    printf '%s\n' "$value"
}
local_appdata=$(win %LOCALAPPDATA%)
appdata=$(win %APPDATA%)
program_files=$(win %ProgramW6432%)
all_programs=$(win %ProgramData%)'\Microsoft\Windows\Start Menu\Programs'
public_desktop=$(win %PUBLIC%)'\Desktop'
unix() { local path; path=$(asked winepath -u "$1") && printf '%s\n' "${path%/}"; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Rilvo'

# The prefix as the test sees it: every file and folder with its size, and the registry
# without the times at which wine last wrote each key.
# The uninstaller runs from a copy in the temporary folder, which it asks Windows to remove at
# the next start: the folder first, then the file in it, so the folder stays, empty. Such a
# folder is the one thing left out of the comparison; a file in it would still show.
snapshot() {
    wineserver --wait
    (cd "$WINEPREFIX" && find drive_c -printf '%p %y %s\n' | LC_ALL=C sort) |
        grep -v '^drive_c/users/[^ ]*/Temp/~nsu[^/]*\.tmp d '
    # The display driver's date, and the case of its monitor's name, are written anew at
    # starts of wine.
    cat "$WINEPREFIX"/*.reg | grep -v -e '^#time=' -e '^"DriverDateData"=' |
        sed 's/^\(\[.*\]\) [0-9]*$/\1/; /^"DeviceInstance"="DISPLAY/I s/.*/\L&/'
}
restart() {
    wineserver --wait
    wineboot --restart >>"$wine_log" 2>&1
    wineserver --wait
}
installed_files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
expected_files=$(cat "$tree/windows/installed-files.txt")

# Starts a program, waits for the game's window, quits with Ctrl+E and prints the status.
play_and_quit() {
    local pid wid status
    wine "$1" >"$work/game.log" 2>&1 &
    pid=$!
    # A search may meet a window that wine destroys meanwhile, which xdotool takes for an
    # error: it is asked again until the game's window is there.
    rilvo_window() { wid=$(xdotool search --onlyvisible --name Rilvo 2>/dev/null | head -n 1) && [ -n "$wid" ]; }
    if ! poll rilvo_window; then
        kill "$pid" 2>/dev/null || true
        echo "no window from $1: $(tail -n 5 "$work/game.log")" >&2
        echo none
        return
    fi
    poll xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+e
    set +e
    timeout "$RILVO_E2E_WAIT" tail --pid="$pid" -f /dev/null
    wait "$pid"
    status=$?
    cat "$work/game.log" >>"$wine_log"
    set -e
    echo "$status"
}

# reg_value ROOT NAME [KEY-LISTING]: the value's type and data, as reg query prints them,
# from the listing of the key given or from a new one.
reg_key() { wine reg query "$1\\$uninstall_key" 2>>"$wine_log" | tr -d '\r'; }
reg_value() {
    local listing=${3-$(reg_key "$1")}
    awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); sub(/    /, " "); print }' <<<"$listing"
}

# A saved game in the player's documents, which nothing here may touch.
profile=$(win %USERPROFILE%)
documents=$(unix "$profile\\Documents")
saved="$documents/сохранённая игра.rilv"
# Written by the end-to-end tests' one saved-game helper, with the geometry of the machine's
# own build of the game.
RILVO_E2E_LAYOUT_PROBE="$build/host/tests/e2e/rilvo_layout" /usr/bin/python3 -B -c '
import sys
from pathlib import Path
sys.path.insert(0, sys.argv[1])
from savegame import winning_game
winning_game().write(Path(sys.argv[2]))' "$tree/tests/e2e" "$saved"
saved_sum=$(sha256sum <"$saved")

# install_case KIND OPTION ROOT DIR PROGRAMS [DESKTOP]
install_case() {
    local kind=$1 option=$2 root=$3 dir=$4 programs=$5 desktop=${6:-} before after status
    local extra=()
    [ -z "$desktop" ] || extra=(/DesktopShortcut)
    echo "== An install $kind"
    # Both states are taken after a start of wine, which rewrites some of its registry.
    restart
    before=$(snapshot)
    set +e
    wine "$setup" /S "$option" "${extra[@]}"
    status=$?
    set -e
    wineserver --wait
    check "the install $kind ends with status 0, not $status" [ "$status" = 0 ]
    check "the install $kind puts down the listed files in $dir" \
        same "the installed files" "$expected_files" "$(installed_files "$(unix "$dir")")"

    local link target
    link="$(unix "$programs")/Rilvo.lnk"
    target=$(python3 "$here/lnk.py" "$link" 2>&1 || true)
    check "the Start menu shortcut $kind leads to the installed game, run in its folder" \
        same "the shortcut's target and folder" "$dir\\rilvo.exe"$'\n'"$dir" "$target"
    check "the game started from the shortcut's target $kind quits with status 0" \
        same "the game's status" 0 "$(play_and_quit "$(head -n 1 <<<"$target")")"
    if [ -n "$desktop" ]; then
        check "the desktop shortcut $kind leads to the game" \
            same "the desktop shortcut's target" "$dir\\rilvo.exe" "$(python3 "$here/lnk.py" "$(unix "$desktop")/Rilvo.lnk" 2>&1 | head -n 1)"
    fi

    local values name value
    values=$(printf '%s\n' \
        "DisplayName|REG_SZ Rilvo" \
        "DisplayVersion|REG_SZ $version" \
        "Publisher|REG_SZ Rilvo developers" \
        "DisplayIcon|REG_SZ $dir\\rilvo.exe,0" \
        "EstimatedSize|REG_DWORD $(find "$(unix "$dir")" -type f ! -name uninstall.exe -printf '%s\n' |
            awk '{ s += $1 } END { printf "0x%x", (s + 1023) / 1024 }')" \
        "UninstallString|REG_SZ \"$dir\\uninstall.exe\" $option" \
        "QuietUninstallString|REG_SZ \"$dir\\uninstall.exe\" /S $option" \
        "NoModify|REG_DWORD 0x1" \
        "NoRepair|REG_DWORD 0x1")
    local key
    key=$(reg_key "$root")
    while IFS='|' read -r name value; do
        check "the Uninstall key $kind holds $name" same "$name in $key" "$value" "$(reg_value "$root" "$name" "$key")"
    done <<<"$values"

    # The same version again, as a player who runs the installer twice: in place.
    local first second
    first=$(snapshot)
    wine "$setup" /S "$option" "${extra[@]}"
    wineserver --wait
    second=$(snapshot)
    check "an install of the same version $kind over the first leaves the prefix as the first did" \
        same "the prefix after the second install" "$first" "$second"

    local quiet
    quiet=$(reg_value "$root" QuietUninstallString | sed 's/^REG_SZ //')
    echo "== Uninstalling $kind: $quiet"
    # As Windows runs it: the quoted program of the key's command line, with its options.
    local program=${quiet#\"}
    program=${program%%\"*}
    set +e
    # shellcheck disable=SC2086
    wine "$program" ${quiet#\"$program\"}
    status=$?
    set -e
    check "the uninstall $kind ends with status 0, not $status" [ "$status" = 0 ]
    restart
    after=$(snapshot)
    check "after the uninstall $kind the prefix's files and registry are as before" \
        same "the prefix" "$before" "$after"
    check "the saved game in the documents is whole after the uninstall $kind" \
        same "the saved game" "$saved_sum" "$(sha256sum <"$saved" 2>&1)"
}

# The zip first: its game is also the first to bring up wine's display driver, which rewrites
# its devices' keys then, and would so show in the first comparison of the registry.
echo "== The zip in a folder with a space and Cyrillic letters"
folder="$work/Мои игры/с флешки"
mkdir -p "$folder"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$folder"
game="$folder/rilvo-$version"
check "the zip holds one folder, rilvo-$version" same "the zip's top" "rilvo-$version" "$(ls "$folder")"
check "the zip holds the installer's files" same "the zip's files" \
    "$(grep -vx uninstall.exe <<<"$expected_files")" "$(installed_files "$game")"
listing() { (cd "$game" && find . -printf '%p %s %T@\n' | LC_ALL=C sort); }
unpacked=$(listing)
check "the game from the unpacked zip quits with status 0" same "the game's status" 0 "$(play_and_quit "$game/rilvo.exe")"
check "the game wrote nothing into its folder" same "the zip's folder" "$unpacked" "$(listing)"

# An older version with a file that this one has not, made from the same script: the new
# install replaces it in place, and the file of the old one goes.
echo "== An install over an older version"
mkdir -p "$work/old/extra"
printf 'an older file\n' >"$work/old/extra/old.txt"
cp "$game/rilvo.exe" "$work/old/rilvo.exe"
cat >"$work/old/files.nsh" <<NSIS
!macro InstallFiles
    SetOutPath "\$INSTDIR"
    File "$work/old/rilvo.exe"
    SetOutPath "\$INSTDIR\\extra"
    File "$work/old/extra/old.txt"
    SetOutPath "\$INSTDIR"
!macroend
!macro RemoveFiles
    Delete "\$INSTDIR\\rilvo.exe"
    Delete "\$INSTDIR\\extra\\old.txt"
    RMDir "\$INSTDIR\\extra"
!macroend
NSIS
makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.9 -DOUTFILE="$work/old/setup.exe" \
    -DICON="${RILVO_ICO:-$build/data/windows/rilvo.ico}" -DLICENSE="$tree/LICENSES/GPL-3.0-or-later.txt" \
    -DSIZE_KB=1 -DFILES="$work/old/files.nsh" "$tree/windows/rilvo.nsi"
restart
before=$(snapshot)
old_dir="$local_appdata\\Programs\\Rilvo"
wine "$work/old/setup.exe" /S /CurrentUser
wineserver --wait
check "the older version installs its files" same "the older version's files" \
    $'extra/old.txt\nrilvo.exe\nuninstall.exe' "$(installed_files "$(unix "$old_dir")")"
wine "$setup" /S /CurrentUser
wineserver --wait
check "the install over the older version leaves exactly the listed files" \
    same "the files after the install over the older one" "$expected_files" "$(installed_files "$(unix "$old_dir")")"
entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>>"$wine_log" | tr -d '\r' |
    grep -ci '\\uninstall\\rilvo$' || true)
check "the install over the older version leaves one entry, of version $version" \
    same "the entries" "1 REG_SZ $version" "$entries $(reg_value HKCU DisplayVersion)"
wine "$old_dir\\uninstall.exe" /S /CurrentUser
restart
check "the uninstall after the install over the older version leaves the prefix as before" \
    same "the prefix" "$before" "$(snapshot)"

install_case "for the current user" /CurrentUser HKCU "$local_appdata\\Programs\\Rilvo" "$appdata\\Microsoft\\Windows\\Start Menu\\Programs"
install_case "for all users" /AllUsers HKLM "$program_files\\Rilvo" "$all_programs" "$public_desktop"

if [ "$failed" -gt 0 ] && grep -q "Unhandled" "$wine_log"; then
    echo "Programs crashed in wine meanwhile:"
    grep -A 12 "Unhandled" "$wine_log" | head -n 100
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
