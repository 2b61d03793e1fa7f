# Helpers for the real-window tests that edit today's record, sourced after xvfb_session.sh:
#
#   seed [true]                 # English, today's night finished with bed at 23:00; with
#                               # "true" the program keeps running in the tray
#   start                       # the program, its window in $window, past the splash
#   edit_bedtime [Return]       # editing mode, the bedtime's dialog with 22:30 typed
#   close_asks shot            # closing must leave a question over the frame (shot: its picture)
#   expect "what" 22:30         # the program ended with code 0 and the bedtime stored
#   bedtime; kept               # the stored bedtime; 1 when an unsaved edit is kept apart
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
