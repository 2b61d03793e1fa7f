#!/usr/bin/env bash
# Start-up with a long diary, on the real program under Xvfb: the time from starting it until
# the home screen shows (the splash has gone and the Feed is drawn), for an empty diary and for
# one of 20,000 records, started in turns several times. Prints each run, the medians, the
# program's CPU time up to that moment, and the machine's load.
# Usage: bench/start/home_usable.sh <velmoria executable> [runs, default 7] [records, 20000]
set -euo pipefail
program="$(realpath "$1")"
runs="${2:-7}"
records="${3:-20000}"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xdotool cc python3; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cc -O1 -o "$work/wait_pixel" "$here/x11_wait_pixel.c" -lX11
cc -O1 -o "$work/close" "$here/../../scripts/x11_close_window.c" -lX11

# A store with the language chosen (so the splash leads to the home) and `count` records.
seed() {
    python3 - "$1" "$2" <<'PY'
import datetime, json, sqlite3, sys
path, count = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(path)
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
db.execute("INSERT INTO kv VALUES ('quilora_language', 'eng')")
today = datetime.date.today()
rows = []
for back in range(count):
    day = today - datetime.timedelta(days=back)
    record = {
        "date": day.strftime("%Y-%m-%dT00:00:00.000"), "schemaVersion": 3,
        "emotions": {"joy": 70, "anxiety": 30},
        "answers": {"0": "23:%02d" % (back % 4 * 15), "1": str(5 + back % 40),
                    "2": str(back % 4), "3": "07:%02d" % (back % 3 * 15), "4": str(back % 30),
                    "5": str(5 + back % 20), "6": str(1 + back % 5),
                    "7": "Joy 70%, Anxiety 30%", "8": str(1 + back % 5),
                    "9": "Slept with the window open."},
        "step": 10, "finished": back % 17 != 0, "timeInBedMinutes": 480,
        "totalSleepMinutes": 420, "sleepEfficiency": 87.5, "outOfBedTime": "07:10"}
    key = "velmoria_sleep_%d-%d-%d" % (day.year, day.month, day.day)
    rows.append((key, json.dumps(record, separators=(",", ":"))))
db.executemany("INSERT INTO kv VALUES (?, ?)", rows)
db.commit()
db.close()
PY
}
mkdir -p "$work/empty" "$work/full"
seed "$work/empty/velmoria.db" 0
seed "$work/full/velmoria.db" "$records"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# The highlight of the bottom bar's selected "Diary" tab, in window coordinates: white while the
# splash shows, this light green once the home is drawn (with an empty diary and a full one).
spot_x=60
spot_y=805
bar_colour=e7f0de

# One start: prints "<ms until the home> <cpu ms until then> <peak resident MiB a second later>".
start_once() {
    local diary="$1"
    export XDG_DATA_HOME="$work/data-$diary"
    rm -rf "$XDG_DATA_HOME" && mkdir -p "$XDG_DATA_HOME/quilora/velmoria"
    cp "$work/$diary/velmoria.db" "$XDG_DATA_HOME/quilora/velmoria/velmoria.db"
    local start window shown cpu
    start=$(date +%s%N)
    "$program" >"$work/out.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 2000); do
        window=$(xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.005
    done
    [ -n "$window" ] || { echo "FAILED: no window" >&2; exit 1; }
    shown=$("$work/wait_pixel" "$window" "$spot_x" "$spot_y" "$bar_colour") || {
        echo "FAILED: the home never showed" >&2; exit 1; }
    cpu=$(awk -v tick="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / tick)}' "/proc/$app_pid/stat")
    sleep 1
    peak=$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$app_pid/status")
    echo "$(((shown - start) / 1000000)) $cpu $peak"
    "$work/close" "$window"
    wait "$app_pid" || true
    app_pid=""
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/empty.times"
: >"$work/full.times"
for run in $(seq "$runs"); do
    for diary in empty full; do
        result=$(start_once "$diary")
        read -r ms cpu peak <<<"$result"
        echo "run $run, $diary diary: $ms ms until the home, $cpu ms CPU, peak memory $peak MiB"
        echo "$result" >>"$work/$diary.times"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
empty=$(cut -d' ' -f1 "$work/empty.times" | median)
full=$(cut -d' ' -f1 "$work/full.times" | median)
echo "median until the home: empty $empty ms (CPU $(cut -d' ' -f2 "$work/empty.times" | median) ms)," \
    "$records records $full ms (CPU $(cut -d' ' -f2 "$work/full.times" | median) ms):" \
    "$(awk -v a="$empty" -v b="$full" 'BEGIN {printf "%+.1f%%", (b - a) * 100 / a}')"
echo "largest peak memory with $records records: $(cut -d' ' -f3 "$work/full.times" | sort -n | tail -n1) MiB"
