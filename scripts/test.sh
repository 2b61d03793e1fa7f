#!/usr/bin/env bash
# Sets up everything, checks the formatting, builds, and runs every test. The whole suite runs in
# a time zone far east of UTC and the app tests again far west of it, so no test leans on the
# machine's zone, and the core and app tests once more under the sanitizers. Each step prints the
# seconds since the start.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() {
    echo "test.sh: $1 ($((SECONDS - started)) s)"
}
bash scripts/setup.sh
step "set up"
bash scripts/check_format.sh
step "formatting checked"
cmake --preset default
cmake --build --preset default
step "built"
TZ=Pacific/Kiritimati ctest --preset default --parallel 2
step "all tests passed in Pacific/Kiritimati"
TZ=Pacific/Pago_Pago ctest --preset default --parallel 2 --label-regex '^app$'
step "app tests passed in Pacific/Pago_Pago"
# The core and app tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan
step "sanitizer build done"
ctest --preset asan --parallel 2
step "core and app tests passed under the sanitizers"
