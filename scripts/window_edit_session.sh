# Helpers for the real-window tests that edit today's record, sourced after xvfb_session.sh:
#
#   seed [true]                 # English, today's night finished with bed at 23:00; with
#                               # "true" the program keeps running in the tray
#   start                       # the program, its window in $window, past the splash
#   edit_bedtime [Return]       # editing mode, the bedtime's dialog with 22:30 typed
#   close_asks shot            # closing must leave a question over the frame (shot: its picture)
#   expect "what" 22:30         # the program ended with code 0 and the bedtime stored
#   bedtime; kept               # the stored bedtime; 1 when an unsaved edit is kept apart
#   seed_yesterday              # English, yesterday's night finished, today without entry
#   enter_morning_by_keyboard   # from the Feed after seed_yesterday, a whole entry by keys
#   check_morning_entry         # what that entry must have stored (screenshots to $shots)
store="$XDG_DATA_HOME/quilora/velmoria/velmoria.db"
key="velmoria_sleep_$(date +%Y-%-m-%-d)"

seed() {
    rm -rf "$XDG_DATA_HOME/quilora"
    mkdir -p "$(dirname "$store")"
    local record options
    record='{"date":"'"$(date +%Y-%m-%d)"'T00:00:00.000","schemaVersion":3,"emotions":{},'
    record+='"answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4",'
    record+='"7":"—","8":"3","9":"—"},"step":10,"finished":true}'
    options='{"evening":false,"eveningLead":60,"morning":false,"morningDelay":0,'
    options+='"tray":'"${1:-false}"',"login":false}'
    sqlite3 "$store" "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);
        INSERT INTO kv VALUES('quilora_language', 'eng');
        INSERT INTO kv VALUES('velmoria_window_options', '$options');
        INSERT INTO kv VALUES('$key', '$record');"
}

bedtime() {
    sqlite3 "$store" "SELECT value FROM kv WHERE key = '$key'" | sed -n 's/.*"0":"\([0-9:]*\)".*/\1/p'
}
kept() { sqlite3 "$store" "SELECT count(*) FROM kv WHERE key = 'velmoria_unsaved_edit'"; }

fail() {
    echo "FAILED: $*"
    cat "$work/out.log"
    exit 1
}

start() {
    "$program" >"$work/out.log" 2>&1 &
    app_pid=$!
    window=$(find_window '^QUILORA Sleep Diary$')
    [ -n "$window" ] || fail "no window"
    sleep 3 # the splash, then the home screen
}

# Today's record in editing mode, the bedtime's dialog open with 22:30 typed; Return applies.
edit_bedtime() {
    click 254 800 # the round pencil
    click 339 265 # the pencil beside the bedtime
    keys ctrl+a 2 2 colon 3 0 "$@"
}

# Asks the window to close; it must stay, with a question darkening the frame. The picture goes
# to $shots, named after the test and $1.
close_asks() {
    local before
    before=$(pixel 255 120)
    close_window "$window"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "$1: the program ended at once"
    [ "$(pixel 255 120)" != "$before" ] || fail "$1: no question over the frame"
    import -window "$window" "$shots/$(basename "$0" .sh)-$1.png"
}

expect() {
    wait_for_exit
    [ "$code" = 0 ] || fail "$1: exit code $code"
    [ "$(bedtime)" = "$2" ] || fail "$1: bedtime stored as $(bedtime), not $2"
    echo "$1: exit code 0, bedtime $2"
}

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

seed_yesterday() {
    seed
    sqlite3 "$store" "UPDATE kv SET key = '$yesterday',
        value = replace(value, '$(date +%Y-%m-%d)', '$(date -d -1day +%Y-%m-%d)')
        WHERE key = '$key'"
}

enter_morning_by_keyboard() {
    # The Feed's tabs, its one card, then the bar in reading order: Diary, PDF, "+".
    keys Tab Tab Tab Tab Tab Tab Return
    sleep 1                    # the conversation slides in and asks the first question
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
    keys Right Right Tab Tab Return   # 60 %, then "Save" of the intensity
    keys Tab Return                   # the chips are one stop: Tab goes on to "Continue"
    keys Right Right space Tab Return # alertness
    keys O k Return                   # notes; the entry is finished
}

check_morning_entry() {
    check "entry" "$today" '"finished":true'
    check "entry" "$today" '"0":"23:00","1":"20","2":"1"'
    check "entry" "$today" '"4":"30","5":"15","6":"4","7":"Joy 60%","8":"3","9":"Ok"'
    check "entry" "$today" '"emotions":{"joy":60}'
}
