#!/usr/bin/env bash
# The real program as a screen reader meets it, under Xvfb with the accessibility bus: in Hebrew,
# English and Russian, accessibility_walk.py chooses the language on the first screen, visits
# the home, the charts, the report, the profile, the sync screen and the conversation, and
# fails on a showing focusable object without a name, a Feed card or calendar day the reader
# cannot find, or chart values it cannot read. It logs every focus change, value and message as
# the reader receives them and fails on a focus change to an unnamed object, a value that is no
# real number, a dialog whose closing moves the focus more than once, a face chosen before any
# was pressed, a wheel or slider that does not read as a time or a percentage, a tab change
# that is not sent, or a hidden list item that shows. The objects walked per screen and
# language, and the keys of a whole entry, are written to <folder>/accessibility-walk.tsv, the
# events to <folder>/accessibility-walk-events-<language>.tsv.
# Usage: window_accessibility.sh <velmoria executable> [folder for the report]
# Exit 0: passed; 77: skipped because Xvfb, the accessibility bus or its Python binding is
# missing.
set -euo pipefail
program="$1"
out="${2:-$(dirname "$program")}"
here="$(cd "$(dirname "$0")" && pwd)"
session_tools="sqlite3 dbus-launch"
session_packages="sqlite3 dbus-x11"
source "$here/xvfb_session.sh"
bus_launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$bus_launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: the accessibility bus is missing (Debian: at-spi2-core python3-pyatspi)"
    exit 77
fi

fail() {
    echo "FAILED: $*"
    [ -n "${window:-}" ] && import -window "$window" "$out/accessibility-failed.png" 2>/dev/null || true
    cat "$work/out.log" 2>/dev/null || true
    exit 1
}

# A session bus of our own with the accessibility bus on it; Qt then exposes its widgets.
eval "$(dbus-launch --sh-syntax)"
session_pids+=("$DBUS_SESSION_BUS_PID")
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
session_pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

store="$XDG_DATA_HOME/quilora/velmoria/velmoria.db"
report="$out/accessibility-walk.tsv"
mkdir -p "$out"
: >"$report"
: >"$report.dates"

# Three finished nights before today, and no language chosen yet.
seed() {
    rm -rf "$XDG_DATA_HOME/quilora"
    mkdir -p "$(dirname "$store")"
    # No language stored: the program starts on the language screen, where the walk chooses.
    local rows="" back day key record
    : >"$report.dates"
    for back in 1 2 3; do
        day=$(date -d "-$back day" +%Y-%m-%d)
        key="velmoria_sleep_$(date -d "-$back day" +%Y-%-m-%-d)"
        record='{"date":"'"$day"'T00:00:00.000","schemaVersion":3,"emotions":{},'
        record+='"answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4",'
        record+='"7":"—","8":"3","9":"—"},"step":10,"finished":true}'
        rows+="INSERT INTO kv VALUES('$key', '$record');"
        date -d "-$back day" +%d.%m.%Y >>"$report.dates"
    done
    sqlite3 "$store" "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL); $rows"
}

for language in ${VELMORIA_WALK_LANGUAGES:-heb eng rus}; do
    seed "$language"
    "$program" >"$work/out.log" 2>&1 &
    app_pid=$!
    window=$(find_window '^QUILORA Sleep Diary$')
    [ -n "$window" ] || fail "no window"
    sleep 3 # the splash, then the home
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    /usr/bin/python3 "$here/accessibility_walk.py" \
        "$here/../src/core/localization/app_texts.cpp" "$language" "$report" "$window" ||
        fail "the walk in $language"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
done
rm -f "$report.dates"
cat "$report"
echo "PASSED: every showing focusable object is named, in three languages"
