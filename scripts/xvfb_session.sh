# A private X display for the real-window tests, sourced by them:
#
#   session_tools="sqlite3"                     # optional: further tools the test needs
#   session_packages="sqlite3"                  # optional: their Debian packages (default: the
#                                               # tools' own names)
#   session_tray=true                           # optional: the test starts a system tray
#   source "$(dirname "$0")/xvfb_session.sh"
#   helper & session_pids+=($!)                 # optional: further processes, ended on exit
#   "$program" >"$work/out.log" 2>&1 & app_pid=$!
#   window=$(find_window '^QUILORA Sleep Diary$')
#   close_window "$window"; wait_for_exit     # sets $code
#   click 254 800; keys ctrl+a 2 Return; pixel 255 120   # in $window, in its own pixels
#   start_tray                                  # a system tray (trayer), for the tray tests
#
# It starts Xvfb on a free display, points HOME and the XDG folders into a fresh temporary
# folder ($work), builds the helper that closes a window the way a window manager does, and
# removes everything on exit, the program included. Missing tools end the test with 77
# (skipped).
if [ "${session_tray:-false}" = true ]; then
    session_tools="${session_tools:-} trayer"
    if [ -n "${session_packages+set}" ]; then session_packages+=" trayer"; fi
fi
for tool in Xvfb xdotool xwininfo import cc ${session_tools:-}; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian: xvfb xdotool x11-utils imagemagick gcc" \
            "${session_packages-${session_tools:-}})"
        exit 77
    fi
done
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
session_pids=()
cleanup() {
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [ -n "$app_pid" ]; then
        # A program started under strace is strace's child, which a signal to strace leaves
        # running.
        for child in $(ps -o pid= --ppid "$app_pid" 2>/dev/null || true); do
            kill "$child" 2>/dev/null || true
        done
        kill "$app_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cc -O1 -o "$work/close" "$(dirname "${BASH_SOURCE[0]}")/x11_close_window.c" -lX11

# Xvfb picks a free display number itself and writes it to fd 3. Without -noreset it would reset
# whenever its last client leaves, and a program started in that moment could not connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# A loaded machine may take seconds to start it.
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
    echo "FAILED: Xvfb did not start within 30 s"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# No session bus, unless a test starts its own: Qt then shows its tray icon through the X tray
# protocol, which trayer speaks, and the accessibility bridge finds no bus. An address that leads
# nowhere rather than none at all, since with none libdbus would start a bus of its own for the
# display, which outlives the program (and keeps strace, which follows it, waiting).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

# The id of the first visible window whose name matches $1, within 20 s; empty when none came
# or the program ($app_pid) ended first.
find_window() {
    local found=""
    for _ in $(seq 2000); do
        # Poll often: "search --sync" waits half a second between its tries.
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$found" ] && break
        [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null && break
        sleep 0.01
    done
    echo "$found"
}

# A WM_DELETE_WINDOW message, as a window manager's close button sends.
close_window() {
    "$work/close" "$1"
}

# Waits up to 5 s for the program to end; its exit code goes to $code, 124 if it still runs.
wait_for_exit() {
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$app_pid" 2>/dev/null; then
        code=124
        return
    fi
    code=0
    wait "$app_pid" || code=$?
    app_pid=""
}

# The colour of the pixel at ($1, $2) of $window.
pixel() {
    import -window "$window" "$work/now.png"
    convert "$work/now.png" -format "%[pixel:p{$1,$2}]" info:
}

# A left click at ($1, $2) of $window, then time for the program to answer it.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.8
}

# Keys typed into $window.
keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
    sleep 0.6
}

# A system tray in the top right corner (trayer), ended with the session.
start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 --transparent false \
        >"$work/trayer.log" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 200); do
        xdotool search --onlyvisible --class '^trayer$' >/dev/null 2>&1 && break
        sleep 0.05
    done
}
