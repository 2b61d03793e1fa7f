#!/usr/bin/env bash
# The Windows program under Wine on Xvfb, installed from its MSI into a fresh Wine prefix as a
# user would: the installed files, shortcut and entry in the list of programs; the window's
# title and size; the language choice and Hebrew laid out right to left; a whole entry by
# keyboard stored in the Windows data folder; a PDF written through the save dialog with its
# fonts embedded; Ctrl+Q and closing the window, each ending with code 0; start at login in the
# Run key; and the uninstall, which keeps the diary. Every Wine command has a time-out: a missing
# DLL shows a message box that would wait for ever.
# Usage: wine_test.sh BUILD/package [folder for screenshots]
set -euo pipefail
package=$(cd "$1" && pwd)
msi=$(ls "$package"/velmoria-*-win64.msi)
scripts="$(cd "$(dirname "$0")/.." && pwd)"
session_tools="wine wineserver sqlite3 pdffonts"
session_packages="wine sqlite3 poppler-utils"
source "$scripts/xvfb_session.sh"
shots="${2:-$package/wine_test}"
mkdir -p "$shots"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# No downloads of Wine's .NET and browser engines, which would ask first.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'timeout 20 wineserver -k 2>/dev/null || true; cleanup' EXIT
started=$SECONDS
say() { echo "wine_test: $* ($((SECONDS - started)) s)"; }

timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
timeout 60 wineserver -w || true
say "fresh Wine prefix"
user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
installed="$user_dir/AppData/Local/Programs/velmoria"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/velmoria.lnk"
source "$scripts/window_edit_session.sh"
store="$user_dir/AppData/Roaming/quilora/velmoria/velmoria.db"

# An older version first, made of the same files: the real one must replace it.
version=$(basename "$msi" | sed 's/^velmoria-\(.*\)-win64\.msi$/\1/')
bash "$scripts/windows/make_msi.sh" "${msi%.msi}" 0.0.1 "$work/velmoria-0.0.1-win64.msi"
install() {
    timeout 180 wine msiexec /i "$(winepath -w "$1")" /qn >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; echo "FAILED: $1 did not install"; exit 1; }
}
# The entries of the list of installed programs named velmoria: "version publisher" each.
listed() {
    local hive
    for hive in HKCU HKLM; do
        timeout 60 wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
            2>/dev/null | tr -d '\r' || true
    done | awk '/^HKEY/ {if (name == "velmoria") print version, publisher; name = ""}
        $1 == "DisplayName" {name = $3} $1 == "DisplayVersion" {version = $3}
        $1 == "Publisher" {publisher = $3}
        END {if (name == "velmoria") print version, publisher}'
}
install "$work/velmoria-0.0.1-win64.msi"
[ "$(listed)" = "0.0.1 quilora" ] || fail "the older version is listed as: $(listed)"
install "$msi"
[ -f "$installed/velmoria.exe" ] || { echo "FAILED: no $installed/velmoria.exe"; exit 1; }
[ -f "$shortcut" ] || { echo "FAILED: no Start menu shortcut"; exit 1; }
[ "$(listed)" = "$version quilora" ] ||
    fail "after the upgrade the list of installed programs holds: $(listed)"
say "installed without administrator over an older version: shortcut, one entry $version by quilora"

# The installed program, started as Windows starts it; the launcher ends with its exit code.
program="$work/velmoria"
printf '#!/bin/sh\nexec timeout 300 wine "%s" "$@"\n' "$(winepath -w "$installed/velmoria.exe")" \
    >"$program"
chmod +x "$program"
# Relative paths and the dialogs' first folder: the test's own folder.
cd "$work"
# Wine answers keys more slowly than a Linux window: more time after each.
keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 120 "$@"
    sleep 1
}

# --- First start: the window, the language choice, Hebrew right to left -----------------------
"$program" >"$work/out.log" 2>&1 &
app_pid=$!
window=$(find_window '^QUILORA Sleep Diary$')
[ -n "$window" ] || fail "no window"
sleep 3
size=$(xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 510x900 ] || fail "the window is $size, not 510x900"
import -window "$window" "$shots/wine-language.png"
click 254 590 # HEB
sleep 2
import -window "$window" "$shots/wine-hebrew.png"
[ "$(sqlite3 "$store" "SELECT value FROM kv WHERE key = 'quilora_language'")" = heb ] ||
    fail "the language choice is not stored in $store"
# Right to left: the Feed tab, drawn filled, stands on the right half.
right=$(pixel 380 96)
left=$(pixel 130 96)
[ "$right" != "$left" ] && [ "$right" != "srgb(255,255,255)" ] ||
    fail "the Hebrew tabs are not mirrored ($left on the left, $right on the right)"
say "window 510x900 titled QUILORA Sleep Diary, Hebrew chosen and laid out right to left"
keys ctrl+q
wait_for_exit
[ "$code" = 0 ] || fail "Ctrl+Q in Hebrew: exit code $code"
say "Ctrl+Q ended the program with code 0"

# --- A whole entry by keyboard, stored in %APPDATA% --------------------------------------------
# The very keys and checks of the Linux keyboard test (scripts/window_keyboard_entry.sh): its
# definitions and seeding up to its first start, then its whole morning entry.
keyboard_test="$scripts/window_keyboard_entry.sh"
rm -rf "$(dirname "$store")"
eval "$(sed -n '/^today=/,/^start$/p' "$keyboard_test" | sed '$d')"
start
eval "$(sed -n '/^# --- A whole morning entry/,/^# --- One answer/p' "$keyboard_test" | sed '$d')"
say "a whole entry by keyboard stored in %APPDATA%\\quilora\\velmoria\\velmoria.db"

# --- A PDF through the save dialog --------------------------------------------------------------
report="$work/reports for the clinic/sleep diary report.pdf"
mkdir -p "$(dirname "$report")"
click 170 815 # PDF in the bar
click 254 447 # Create PDF: the report of today's entry
dialog=""
for _ in $(seq 200); do
    dialog=$(xdotool search --onlyvisible --name 'PDF' 2>/dev/null | grep -vx "$window" | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "no save dialog"
sleep 2
import -window "$dialog" "$shots/wine-save-dialog.png"
# The file name field, its text replaced by the whole path.
eval "$(xwininfo -id "$dialog" | awk '/^  Width:/ {print "dw=" $2} /^  Height:/ {print "dh=" $2}')"
xdotool mousemove --window "$dialog" $((dw / 2)) $((dh - 42)) click 1
sleep 0.5
xdotool key End shift+Home Delete
xdotool type --delay 40 "$(winepath -w "$report")"
sleep 0.5
import -window "$dialog" "$shots/wine-save-dialog-typed.png"
xdotool key Return
for _ in $(seq 300); do [ -s "$report" ] && break; sleep 0.1; done
[ -s "$report" ] || fail "no PDF at $report"
sleep 2
import -window "$window" "$shots/wine-report-saved.png"
pdffonts "$report" >"$work/fonts.txt" 2>&1 || fail "pdffonts could not read the report"
# Every font of the report is embedded: the "emb" column says yes on every font's line.
if [ "$(tail -n +3 "$work/fonts.txt" | grep -c .)" -eq 0 ] ||
    tail -n +3 "$work/fonts.txt" | awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit !bad }'; then
    cat "$work/fonts.txt"
    fail "the report's fonts are not all embedded"
fi
say "a PDF written through the save dialog, its $(tail -n +3 "$work/fonts.txt" | grep -c .) fonts embedded"
# Away with the "Report saved" dialog: Escape, or a click on the dimmed screen around it when
# the window has not got the keyboard back from the save dialog yet.
keys Escape
click 254 150

# --- Start at login: the Run key ---------------------------------------------------------------
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run_entry() {
    { timeout 60 wine reg query "$run_key" /v velmoria 2>/dev/null || true; } | tr -d '\r' |
        sed -n 's/^ *velmoria *REG_SZ *//p'
}
click 424 815 # Profile
click 250 311 # Sleep window
xdotool mousemove --window "$window" 46 500 # the page margin: a wheel over a drop-down would turn it
for _ in $(seq 150); do xdotool click 5; sleep 0.02; done
sleep 1
import -window "$window" "$shots/wine-sleep-window.png"
click 86 775 # Start at login
entry=$(run_entry)
[[ $entry == *'velmoria.exe" --autostart' ]] || fail "the Run key holds \"$entry\""
click 86 775
[ -z "$(run_entry)" ] || fail "the Run key still holds $(run_entry) after turning it off"
say "start at login writes and removes the Run key's entry $entry"

close_window "$window"
wait_for_exit
[ "$code" = 0 ] || fail "closing the window: exit code $code"
say "closing the window ended the program with code 0"

# --- Uninstall: the program and its shortcut go, the diary stays -------------------------------
timeout 180 wine msiexec /x "$(winepath -w "$msi")" /qn >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; echo "FAILED: the MSI did not uninstall"; exit 1; }
[ ! -e "$installed/velmoria.exe" ] || fail "velmoria.exe is still there after the uninstall"
[ ! -e "$installed" ] || fail "the program's folder is still there: $(ls -A "$installed")"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is still there after the uninstall"
[ -z "$(listed)" ] || fail "still in the list of installed programs: $(listed)"
[ -n "$(stored "$today")" ] || fail "the uninstall took the diary"
say "uninstalled: program, folder, shortcut and entry gone, the diary kept"
echo "PASSED: the MSI installs, runs and uninstalls under Wine"
