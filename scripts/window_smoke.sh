#!/usr/bin/env bash
# Starts the real program under Xvfb with a fresh home and data folder: waits for its window,
# checks the title, position, size and icon, takes a screenshot, closes the window like a window
# manager would, and checks exit code 0. Prints the time from start to the mapped (already
# painted) window.
# Usage: window_smoke.sh [--forbid FOLDER]... <velmoria executable> [screenshot.png]
# With --forbid, the program runs under strace and fails the check if it touches any path in
# FOLDER (an installed program must not lean on the source or build tree).
# Exit 0: passed; 77: skipped because Xvfb or its tools are missing; anything else: failed.
set -euo pipefail
forbidden=()
while [ "${1:-}" = --forbid ]; do
    forbidden+=("$(cd "$2" && pwd -P)")
    shift 2
done
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shot="${2:-$(dirname "$program")/window_smoke.png}"
session_tools="xprop"
session_packages=""
if [ ${#forbidden[@]} -gt 0 ]; then
    session_tools+=" strace"
    session_packages="strace"
fi
source "$(dirname "$0")/xvfb_session.sh"
unset LD_LIBRARY_PATH QT_PLUGIN_PATH
# Relative paths would resolve against the test's own folder.
cd "$work"
launch=()
if [ ${#forbidden[@]} -gt 0 ]; then
    launch=(strace -f -qq -e trace=%file -o "$work/files.trace")
fi

start=$(date +%s%N)
# Extra arguments must change nothing.
"${launch[@]}" "$program" --reset -platform offscreen extra >"$work/out.log" 2>&1 &
app_pid=$!
window=$(find_window '^QUILORA Sleep Diary$')
mapped=$(date +%s%N)
if [ -z "$window" ]; then
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "FAILED: the program ended"
        cat "$work/out.log"
    else
        echo "FAILED: no window within 20 s"
    fi
    exit 1
fi
echo "start to first painted window: $(((mapped - start) / 1000000)) ms"

info="$(xwininfo -id "$window")"
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
if [ "$width" != 510 ] || [ "$height" != 900 ] || [ "$x" != 10 ] || [ "$y" != 10 ]; then
    echo "FAILED: window at ($x, $y) size ${width}x${height}, expected (10, 10) 510x900"
    exit 1
fi

# The window icon reaches the window manager.
if ! xprop -id "$window" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = '; then
    echo "FAILED: the window has no icon"
    exit 1
fi

sleep 0.5
import -window "$window" "$shot"
# The frame's window fill in the corner, the splash's white in the middle.
corner=$(convert "$shot" -format '%[pixel:p{3,3}]' info:)
middle=$(convert "$shot" -format '%[pixel:p{255,200}]' info:)
if [ "$corner" != "srgb(230,235,231)" ] || [ "$middle" != "white" ] && [ "$middle" != "srgb(255,255,255)" ]; then
    echo "FAILED: screenshot shows $corner in the corner and $middle in the middle"
    exit 1
fi
echo "screenshot: $shot"

close_window "$window"
wait_for_exit
if [ "$code" != 0 ]; then
    echo "FAILED: exit code $code"
    cat "$work/out.log"
    exit 1
fi
[ -f "$XDG_DATA_HOME/quilora/velmoria/velmoria.db" ] || { echo "FAILED: no store"; exit 1; }
echo "window closed, exit code 0"
for folder in "${forbidden[@]}"; do
    if grep -F "\"$folder/" "$work/files.trace" >"$work/touched"; then
        echo "FAILED: the program touched files in $folder:"
        head -n 20 "$work/touched"
        exit 1
    fi
done
[ ${#forbidden[@]} -eq 0 ] || echo "no file read from ${forbidden[*]}"
# Health data on a shared computer: the folder and the store are the owner's only.
modes="$(stat -c %a "$XDG_DATA_HOME/quilora" "$XDG_DATA_HOME/quilora/velmoria" \
    "$XDG_DATA_HOME/quilora/velmoria/velmoria.db" | tr '\n' ' ')"
[ "$modes" = "700 700 600 " ] || { echo "FAILED: data folder and store modes are $modes"; exit 1; }

# A store file that is not a database: a message box names it, the file stays as it was, and
# the program ends with code 1 once the box is closed.
store="$XDG_DATA_HOME/quilora/velmoria/velmoria.db"
rm -f "$store"-wal "$store"-shm
printf 'not a database, keep me' >"$store"
before=$(sha256sum "$store")
"$program" >"$work/out.log" 2>&1 &
app_pid=$!
box=$(find_window '^QUILORA Sleep Diary$')
[ -n "$box" ] || { echo "FAILED: no message box for an unreadable store"; exit 1; }
sleep 0.3
import -window "$box" "${shot%.png}-store-error.png"
close_window "$box"
wait_for_exit
[ "$code" = 1 ] || { echo "FAILED: exit code $code for an unreadable store, expected 1"; exit 1; }
[ "$(sha256sum "$store")" = "$before" ] || { echo "FAILED: the unreadable store was changed"; exit 1; }
echo "unreadable store: message box, file untouched, exit code 1"
