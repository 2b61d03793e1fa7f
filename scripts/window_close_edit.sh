#!/usr/bin/env bash
# Closing the real window while a finished day is being edited: the program asks "Save
# changes?" inside its frame instead of quitting, and each answer does what it says. Keep
# editing leaves the window open, Discard changes closes it with the record as it was, Save
# stores the change and then closes. Every way out ends with exit code 0.
# Usage: window_close_edit.sh <velmoria executable> [folder for screenshots]
# Exit 0: passed; 77: skipped because Xvfb, its tools or sqlite3 are missing; else failed.
set -euo pipefail
program="$1"
shots="${2:-$(dirname "$program")}"
session_tools="sqlite3"
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/window_edit_session.sh"

# Opens today's record in editing mode from the home screen, moves the bedtime to 22:30 and
# asks the window to close; the "Save changes?" dialog must then darken the frame.
edit_and_close() {
    start
    edit_bedtime Return
    close_asks "$1"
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
