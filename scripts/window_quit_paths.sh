#!/usr/bin/env bash
# Every way the real program can end while an edit is open, under Xvfb:
#  - a value typed into an answer's dialog, not applied, then the window closed: the program
#    asks "Save changes?"; Keep editing, Discard changes and Save each do what they say;
#  - Quit in the tray menu while the window is hidden in the tray with an applied edit: the
#    window shows itself with the same question; Keep editing ends the Quit, so that closing
#    the window hides it in the tray again; after a second Quit, Save stores the edit;
#  - SIGTERM during an edit: the program ends with code 0 and keeps the edit apart from the
#    record; the next start offers it once, "Review" reopens it and "Discard" drops it.
# Every way out ends with exit code 0.
# Usage: window_quit_paths.sh <velmoria executable> [folder for screenshots]
# Exit 0: passed; 77: skipped because Xvfb, its tools, trayer or sqlite3 are missing.
set -euo pipefail
program="$1"
shots="${2:-$(dirname "$program")}"
session_tools="sqlite3"
session_tray=true
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/window_edit_session.sh"

# --- A value typed into the dialog and not applied --------------------------------------------
seed
start
edit_bedtime
close_asks dialog-keep
keys Escape # Keep editing: the dialog with its value stays
kill -0 "$app_pid" 2>/dev/null || fail "keep editing ended the program"
[ "$(bedtime)" = "23:00" ] || fail "keep editing stored the value"
close_asks dialog-discard
keys shift+Tab Return
expect "dialog value, discard changes" "23:00"

seed
start
edit_bedtime
close_asks dialog-save
keys Return
expect "dialog value, save" "22:30"

# --- SIGTERM during an edit, and the offer at the next start ----------------------------------
for answer in review discard; do
    seed
    start
    edit_bedtime Return
    kill -TERM "$app_pid"
    wait_for_exit
    [ "$code" = 0 ] || fail "SIGTERM: exit code $code"
    [ "$(bedtime)" = "23:00" ] || fail "SIGTERM: the record changed to $(bedtime)"
    [ "$(kept)" = 1 ] || fail "SIGTERM: the edit was not kept"
    echo "SIGTERM: exit code 0, edit kept apart from the record"
    start
    import -window "$window" "$shots/window_quit_paths-offer.png"
    if [ "$answer" = review ]; then
        keys Return # "Review": the day in editing mode with 22:30
        [ "$(kept)" = 0 ] || fail "review: offered again"
        close_asks review
        keys Return # Save
        expect "SIGTERM, review, save" "22:30"
    else
        keys shift+Tab Return # "Discard"
        [ "$(kept)" = 0 ] || fail "discard: still kept"
        close_window "$window"
        expect "SIGTERM, discard" "23:00"
    fi
done

# --- Quit in the tray menu while the window is hidden -----------------------------------------
# Quit from the tray icon's menu; the window must show with its question.
tray_quit() {
    local icon="" id
    for id in $(xdotool search --onlyvisible --class '^velmoria$'); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then icon="$id"; fi
    done
    [ -n "$icon" ] || fail "tray: no icon"
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 1.5
    xdotool key Up Return # Quit, the menu's last entry
    window=$(find_window '^QUILORA Sleep Diary$')
    [ -n "$window" ] || fail "tray Quit: the program ended without showing its question"
    sleep 1
    import -window "$window" "$shots/window_quit_paths-tray-quit.png"
}

start_tray
seed true
start
edit_bedtime Return # applied: "Save" shows
close_window "$window"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null)" ] ||
    fail "tray: the window did not hide"
kill -0 "$app_pid" 2>/dev/null || fail "tray: closing the window ended the program"
tray_quit
kill -0 "$app_pid" 2>/dev/null || fail "tray Quit: the program ended"
[ "$(bedtime)" = "23:00" ] || fail "tray Quit: stored before the answer"
keys Escape # Keep editing: the Quit is over, and closing hides the window again
sleep 1
close_window "$window"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null)" ] ||
    fail "tray Quit, keep editing: closing again did not hide the window in the tray"
kill -0 "$app_pid" 2>/dev/null || fail "tray Quit, keep editing: closing ended the program"
echo "tray Quit, keep editing: the next close hides the window"
tray_quit
kill -0 "$app_pid" 2>/dev/null || fail "tray Quit: the program ended"
[ "$(bedtime)" = "23:00" ] || fail "tray Quit: stored before the answer"
keys Return # Save
expect "tray Quit, save" "22:30"
