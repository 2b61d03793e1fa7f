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

today="velmoria_sleep_$(date +%Y-%-m-%-d)"
yesterday="velmoria_sleep_$(date -d -1day +%Y-%-m-%-d)"
stored() { sqlite3 "$store" "SELECT value FROM kv WHERE key = '$1'"; }
check() {
    local what="$1" key="$2" wanted="$3" value
    value="$(stored "$key")"
    if ! grep -qF -- "$wanted" <<<"$value"; then
        import -window "$window" "$shots/keyboard-$what.png" 2>/dev/null || true
        fail "$what: the record holds $value, without $wanted"
    fi
}

# Yesterday's night is finished; today has no entry yet.
seed
sqlite3 "$store" "UPDATE kv SET key = '$yesterday',
    value = replace(value, '$(date +%Y-%m-%d)', '$(date -d -1day +%Y-%m-%d)')
    WHERE key = '$key'"
start

# --- A whole morning entry ---------------------------------------------------------------------
# The home opens with the focus on its first control, the Feed tab; then the Calendar tab, the
# one card, and the bar in reading order: Diary, PDF, "+".
keys Tab Tab Tab Tab Tab Return
keys Down Down Down Return # bedtime: the wheel starts at 20:00
keys 2 0 Return            # minutes to fall asleep
keys 1 Return              # awakenings
keys Down Return           # final awakening, an hour after the wheel's first hour
keys 3 0 Return            # minutes awake
keys 1 5 Return            # minutes until getting up
# Quality: one stop for the faces; the arrows move, Space chooses, "Continue" sends.
keys Right Right Right space Tab Return
# Emotions: the page opens on its first chip; Space picks it and asks its intensity.
keys Return space
keys Right Right Tab Tab Return # 60 %, then "Save" of the intensity
keys Tab Return                 # the chips are one stop: Tab goes on to "Continue"
keys Right Right space Tab Return # alertness
keys O k Return                   # notes; the entry is finished
sleep 1
check "entry" "$today" '"finished":true'
check "entry" "$today" '"0":"23:00","1":"20","2":"1"'
check "entry" "$today" '"4":"30","5":"15","6":"4","7":"Joy 60%","8":"3","9":"Ok"'
check "entry" "$today" '"emotions":{"joy":60}'

# --- One answer of a finished day edited -------------------------------------------------------
# A fresh start, so that the tab order starts at the top again.
close_window "$window"
wait_for_exit
[ "$code" = 0 ] || fail "the program ended with $code"
start
# From the Feed tab: Calendar, the card list; Down to yesterday's card; E edits it in place.
keys Tab Tab Down e
keys space                         # the bedtime's pencil opens its dialog
keys ctrl+a 2 2 colon 3 0 Return   # 22:30, applied
keys shift+Tab shift+Tab shift+Tab Return # back past the title bar to "Save"
sleep 1
check "edit" "$yesterday" '"0":"22:30"'
check "edit" "$yesterday" '"finished":true'
check "edit" "$today" '"0":"23:00"'
echo "PASSED: a whole entry and an edit from the keyboard alone"
