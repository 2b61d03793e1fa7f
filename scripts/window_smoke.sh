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
root="$(cd "$(dirname "$0")/.." && pwd)"
shot="${2:-$(dirname "$program")/window_smoke.png}"
tools=(Xvfb xdotool xwininfo xprop import cc)
[ ${#forbidden[@]} -eq 0 ] || tools+=(strace)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian: xvfb xdotool x11-utils imagemagick gcc strace)"
        exit 77
    fi
done
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then
        # Under strace the program is strace's child, which a signal to strace leaves running.
        for child in $(ps -o pid= --ppid "$app_pid" 2>/dev/null || true); do
            kill "$child" 2>/dev/null || true
        done
        kill "$app_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cc -O1 -o "$work/close" "$root/scripts/x11_close_window.c" -lX11

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM LD_LIBRARY_PATH QT_PLUGIN_PATH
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
# Poll often: "search --sync" waits half a second between its tries.
window=""
for _ in $(seq 2000); do
    window=$(xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "FAILED: the program ended"; cat "$work/out.log"; exit 1; }
    sleep 0.01
done
mapped=$(date +%s%N)
[ -n "$window" ] || { echo "FAILED: no window within 20 s"; exit 1; }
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

"$work/close" "$window"
code=0
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
wait "$app_pid" || code=$?
app_pid=""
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
box=""
for _ in $(seq 2000); do
    box=$(xdotool search --onlyvisible --name '^QUILORA Sleep Diary$' 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.01
done
[ -n "$box" ] || { echo "FAILED: no message box for an unreadable store"; exit 1; }
sleep 0.3
import -window "$box" "${shot%.png}-store-error.png"
"$work/close" "$box"
code=0
wait "$app_pid" || code=$?
app_pid=""
[ "$code" = 1 ] || { echo "FAILED: exit code $code for an unreadable store, expected 1"; exit 1; }
[ "$(sha256sum "$store")" = "$before" ] || { echo "FAILED: the unreadable store was changed"; exit 1; }
echo "unreadable store: message box, file untouched, exit code 1"
