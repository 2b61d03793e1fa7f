#!/usr/bin/env bash
# Starts the real program under Xvfb beside a system tray (trayer), with a stored sleep window
# whose morning reminder is due: checks that the tray icon and the reminder appear, that closing
# the window keeps the program in the tray, that a click on the icon brings the window back, and
# that Quit in the icon's menu ends the program with code 0. Screenshots go beside the program.
# With --late the program starts as its autostart entry starts it at login, before the panel:
# the window stays hidden, the tray appears ten seconds later, and the icon and the reminder
# must still come; a click on the icon then opens the window.
# Usage: tray_smoke.sh [--late] <velmoria executable> [screenshot.png]
# Exit 0: passed; 77: skipped because a tool is missing; anything else: failed.
set -euo pipefail
late=false
if [ "$1" = --late ]; then
    late=true
    shift
fi
program="$1"
shot="${2:-$(dirname "$program")/tray_smoke.png}"
session_tools="sqlite3"
session_tray=true
source "$(dirname "$0")/xvfb_session.sh"

# A zone in which it is about noon now, so that the reminder's day is never cut by midnight.
utc_hour=$((10#$(date -u +%H)))
offset=$((12 - utc_hour))
export TZ="LOC$((-offset))"
now_minutes=$((10#$(date +%H) * 60 + 10#$(date +%M)))
rise=$((now_minutes - 2))
bed=$(((rise - 7 * 60 + 1440) % 1440))
clock() { printf '%02d:%02d' $(($1 / 60)) $(($1 % 60)); }

store_dir="$XDG_DATA_HOME/quilora/velmoria"
mkdir -p "$store_dir"
sqlite3 "$store_dir/velmoria.db" <<SQL
CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO kv VALUES('quilora_language', 'eng');
INSERT INTO kv VALUES('velmoria_window_periods',
  '[{"start":"2020-01-01","bed":"$(clock $bed)","rise":"$(clock $rise)"}]');
INSERT INTO kv VALUES('velmoria_window_options',
  '{"evening":false,"eveningLead":60,"morning":true,"morningDelay":0,"tray":true,"login":false}');
SQL

$late || start_tray

# Deadlines in seconds rather than counts of tries: each try starts a process, which takes
# long on a loaded machine.
until_true() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    while ! "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

arguments=()
$late && arguments=(--autostart)
"$program" "${arguments[@]}" >"$work/out.log" 2>&1 &
app_pid=$!
has_window_now() { [ -n "$(main_window)" ]; }
main_window() { xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null | head -n1 || true; }
window=""
expected=3
if $late; then
    sleep 10
    kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: the program ended"; cat "$work/out.log"; exit 1; }
    [ -z "$(main_window)" ] || { echo "FAILED: started at login, the window opened"; exit 1; }
    start_tray
    echo "tray started ten seconds after the program, whose window stayed hidden"
    expected=2
else
    for _ in $(seq 2000); do
        window=$(main_window)
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: the program ended"; cat "$work/out.log"; exit 1; }
        sleep 0.01
    done
    [ -n "$window" ] || { echo "FAILED: no window within 20 s"; exit 1; }
fi

# The icon is a window embedded in the tray; the reminder a balloon beside it. Both carry the
# program's window class.
visible() { xdotool search --onlyvisible --class '^velmoria$' 2>/dev/null | wc -l; }
at_least() { [ "$(visible)" -ge "$1" ]; }
until_true 30 at_least $expected || true
if [ "$(visible)" -lt $expected ]; then
    echo "FAILED: expected the window (unless hidden), the tray icon and the reminder; $(visible) windows"
    xwininfo -root -tree | grep -i velmoria || true
    cat "$work/out.log"
    exit 1
fi
sleep 0.5
import -window root "$shot"
echo "tray icon and reminder shown: $shot"

# The icon: the program's small window inside the tray.
icon=""
for id in $(xdotool search --onlyvisible --class '^velmoria$'); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then icon="$id"; fi
done
[ -n "$icon" ] || { echo "FAILED: no tray icon window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
centre_x=$((X + WIDTH / 2))
centre_y=$((Y + HEIGHT / 2))
if $late; then
    xdotool mousemove "$centre_x" "$centre_y" click 1
    until_true 15 has_window_now || { echo "FAILED: the icon did not open the hidden window"; exit 1; }
    window=$(main_window)
    echo "icon click opened the window hidden at login"
fi
"$work/close" "$window"
no_window() { [ -z "$(main_window)" ]; }
until_true 15 no_window || { echo "FAILED: the window did not close"; exit 1; }
sleep 0.3
kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: closing the window ended the program"; exit 1; }
echo "window closed, program still in the tray"

# A click on the icon opens the window again.
xdotool mousemove "$centre_x" "$centre_y" click 1
has_window() { [ -n "$(main_window)" ]; }
until_true 15 has_window || { echo "FAILED: the icon did not open the window"; exit 1; }
echo "icon click opened the window"

# Quit from the icon's menu: its last entry.
before=$(visible)
xdotool mousemove "$centre_x" "$centre_y" click 3
until_true 15 at_least $((before + 1)) || { echo "FAILED: the icon's menu did not open"; exit 1; }
sleep 0.3
import -window root "${shot%.png}-menu.png"
xdotool key Up Return
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
until_true 20 ended || { echo "FAILED: Quit did not end the program"; cat "$work/out.log"; exit 1; }
code=0
wait "$app_pid" || code=$?
[ "$code" = 0 ] || { echo "FAILED: exit code $code after Quit"; cat "$work/out.log"; exit 1; }
echo "Quit in the tray menu: exit code 0"
