#!/usr/bin/env bash
# Closing the real window while a finished day is being edited: the program asks "Save
# changes?" inside its frame instead of quitting, and each answer does what it says. Keep
# editing leaves the window open, Discard changes closes it with the record as it was, Save
# stores the change and then closes. Every way out ends with exit code 0.
# Usage: window_close_edit.sh <velmoria executable> [folder for screenshots]
# Exit 0: passed; 77: skipped because Xvfb, its tools or sqlite3 are missing; else failed.
set -euo pipefail
program="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
shots="${2:-$(dirname "$program")}"
session_tools="sqlite3"
source "$root/scripts/xvfb_session.sh"

store="$XDG_DATA_HOME/quilora/velmoria/velmoria.db"
key="velmoria_sleep_$(date +%Y-%-m-%-d)"

# The store as a user leaves it: English chosen, and today's night finished (bed at 23:00).
seed() {
    rm -rf "$XDG_DATA_HOME/quilora"
    mkdir -p "$(dirname "$store")"
    local record
    record='{"date":"'"$(date +%Y-%m-%d)"'T00:00:00.000","schemaVersion":3,"emotions":{},'
    record+='"answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4",'
    record+='"7":"—","8":"3","9":"—"},"step":10,"finished":true}'
    sqlite3 "$store" "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);
        INSERT INTO kv VALUES('quilora_language', 'eng');
        INSERT INTO kv VALUES('$key', '$record');"
}

bedtime() {
    sqlite3 "$store" "SELECT value FROM kv WHERE key = '$key'" | sed -n 's/.*"0":"\([0-9:]*\)".*/\1/p'
}

pixel() {
    import -window "$window" "$work/now.png"
    convert "$work/now.png" -format "%[pixel:p{$1,$2}]" info:
}

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.8
}

keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
    sleep 0.6
}

# Opens today's record in editing mode from the home screen, moves the bedtime to 22:30 and
# asks the window to close; the "Save changes?" dialog must then darken the frame.
edit_and_close() {
    "$program" >"$work/out.log" 2>&1 &
    app_pid=$!
    window=$(find_window '^QUILORA Sleep Diary$')
    [ -n "$window" ] || { echo "FAILED: no window"; cat "$work/out.log"; exit 1; }
    sleep 3                # the splash, then the home screen
    click 254 800          # the round pencil: today's record, in editing mode
    click 339 265          # the pencil beside the first answer (bedtime)
    keys ctrl+a 2 2 colon 3 0 Return
    before=$(pixel 255 120)
    close_window "$window"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: $1: the window closed at once"; exit 1; }
    [ "$(pixel 255 120)" != "$before" ] || { echo "FAILED: $1: no dialog over the frame"; exit 1; }
    import -window "$window" "$shots/window_close_edit-$1.png"
}

expect() {
    wait_for_exit
    [ "$code" = 0 ] || { echo "FAILED: $1: exit code $code"; cat "$work/out.log"; exit 1; }
    [ "$(bedtime)" = "$2" ] || { echo "FAILED: $1: bedtime stored as $(bedtime), not $2"; exit 1; }
    echo "$1: exit code 0, bedtime $2"
}

# Keep editing (Escape): the window stays; closing again and discarding ends the program.
seed
edit_and_close keep
keys Escape
sleep 1
kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: keep editing closed the window"; exit 1; }
[ "$(bedtime)" = "23:00" ] || { echo "FAILED: keep editing stored the change"; exit 1; }
close_window "$window"
sleep 1
keys shift+Tab Return
expect "keep editing, then discard" "23:00"

# Discard changes (Shift+Tab from "Save", then Enter).
seed
edit_and_close discard
keys shift+Tab Return
expect "discard changes" "23:00"

# Save (Enter): stored first, then the window closes.
seed
edit_and_close save
keys Return
expect "save" "22:30"
