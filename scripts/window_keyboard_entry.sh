#!/usr/bin/env bash
# The diary from the keyboard alone, in the real window under Xvfb: key events only (no click)
# fill a whole morning entry, from the "+" of the bottom bar to the stored record, and then edit
# one answer of a finished day and save it. The store is checked after each.
# Usage: window_keyboard_entry.sh <velmoria executable> [folder for screenshots]
# Exit 0: passed; 77: skipped because Xvfb, its tools or sqlite3 are missing.
set -euo pipefail
program="$1"
shots="${2:-$(dirname "$program")}"
session_tools="sqlite3"
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/window_edit_session.sh"

# Yesterday's night is finished; today has no entry yet.
seed_yesterday
start

# --- A whole morning entry ---------------------------------------------------------------------
enter_morning_by_keyboard
sleep 1
check_morning_entry

# --- One answer of a finished day edited -------------------------------------------------------
# A fresh start, so that the tab order starts at the top again.
close_window "$window"
wait_for_exit
[ "$code" = 0 ] || fail "the program ended with $code"
start
# Feed, Calendar, the card list; Down to yesterday's card; E edits it in place.
keys Tab Tab Tab Down e
keys space                         # the bedtime's pencil opens its dialog
keys ctrl+a 2 2 colon 3 0 Return   # 22:30, applied
keys shift+Tab shift+Tab shift+Tab Return # back past the title bar to "Save"
sleep 1
check "edit" "$yesterday" '"0":"22:30"'
check "edit" "$yesterday" '"finished":true'
check "edit" "$today" '"0":"23:00"'
echo "PASSED: a whole entry and an edit from the keyboard alone"
