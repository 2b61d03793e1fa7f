#!/usr/bin/env bash
# Sets up everything, checks the formatting, builds, and runs every test. The whole suite runs in
# a time zone far east of UTC and the app tests again far west of it, so no test leans on the
# machine's zone, the core and app tests once more under the sanitizers, the tests whose work
# crosses threads under ThreadSanitizer, clang-tidy over the sources, each fuzz target for a
# few seconds, and the Windows program, cross-built and packaged, installed, run and uninstalled
# under Wine. Each step prints the seconds since the start.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() {
    echo "test.sh: $1 ($((SECONDS - started)) s)"
}
bash scripts/setup.sh --windows
step "set up"
bash scripts/check_format.sh
step "formatting checked"
cmake --preset default
cmake --build --preset default
step "built"
# The sanitizer builds, the fuzz targets (clang) and clang-tidy need nothing from the default
# suite, so they start now at the lowest priority: they take the processor time that the suite
# leaves idle while its tests wait on windows, timers and sockets, and give way whenever a test
# wants to run.
cmake --preset asan >/dev/null
cmake --preset tsan >/dev/null
cmake --preset fuzz >/dev/null
stop_tree() {
    local child
    for child in $(pgrep -P "$1"); do stop_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
(nice -n 19 cmake --build --preset asan && nice -n 19 cmake --build --preset tsan &&
    nice -n 19 cmake --build --preset fuzz && nice -n 19 bash scripts/tidy.sh) \
    >build-asan/build.log 2>&1 &
asan_build=$!
# The Windows program too: its dependencies are built once per machine (the longest step on a
# fresh one) and kept; see scripts/windows.sh.
mkdir -p build-windows
nice -n 19 bash scripts/windows.sh >build-windows/build.log 2>&1 &
windows_build=$!
trap 'stop_tree $asan_build; stop_tree $windows_build' EXIT
TZ=Pacific/Kiritimati ctest --preset default --parallel 2
step "all tests passed in Pacific/Kiritimati"
TZ=Pacific/Pago_Pago ctest --preset default --parallel 2 --label-regex '^app$'
step "app tests passed in Pacific/Pago_Pago"
# The core and app tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
if ! wait "$asan_build"; then
    tail -n 60 build-asan/build.log
    echo "test.sh: a sanitizer or fuzz build or clang-tidy failed (whole log in build-asan/build.log)" >&2
    exit 1
fi
tail -n 1 build-asan/build.log
step "sanitizer and fuzz builds done, clang-tidy clean"
ctest --preset asan --parallel 2
step "core and app tests passed under the sanitizers"
# The diary's background read and merge, the sync server with its clients, the report worker.
ctest --preset tsan --parallel 2
step "thread tests passed under ThreadSanitizer"
# Each fuzz target briefly, to keep it building and running.
bash scripts/fuzz_smoke.sh 5
step "fuzz targets ran"
# The Windows program: built and packaged, then installed from its MSI, run and uninstalled
# under Wine on Xvfb.
if ! wait "$windows_build"; then
    tail -n 60 build-windows/build.log
    echo "test.sh: the Windows build failed (whole log in build-windows/build.log)" >&2
    exit 1
fi
trap - EXIT
grep -E '^(windows|package)\.sh: ' build-windows/build.log
step "Windows program built and packaged"
timeout 900 bash scripts/windows/wine_test.sh build-windows/package
step "Windows program passed under Wine"
