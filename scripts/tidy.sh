#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every C++ source of src/ (and the headers
# of src/ through them) and fails on any finding. It needs only a compile database: build-tidy/
# is configured without precompiled headers (clang cannot read GCC's) and never built.
# Usage: tidy.sh [file...]   (default: all of src/)
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-tidy
if ! cmake -S . -B build-tidy -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DVELMORIA_BUILD_TESTS=OFF \
    -DVELMORIA_BUILD_BENCH=OFF >build-tidy/configure.log 2>&1; then
    cat build-tidy/configure.log >&2
    exit 1
fi
if [ "$#" -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(find src -name '*.cpp' | sort)
fi
report=build-tidy/findings.txt
# GCC's own warning flags in the database are unknown to clang; they are not findings.
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build-tidy --quiet \
    --extra-arg=-Wno-unknown-warning-option >"$report" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qE '(warning|error):' "$report"; then
    grep -E '(warning|error):' "$report" | sort -u >&2 || tail -n 40 "$report" >&2
    echo "tidy: clang-tidy found the problems above (whole output in $report)" >&2
    exit 1
fi
echo "tidy: ${#files[@]} files clean"
