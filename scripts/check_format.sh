#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the repository's
# .clang-format; lists the files. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
# One clang-format run for all files; each difference is reported as "FILE:LINE:COL: error: ...".
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "check_format: not formatted with clang-format:" >&2
    grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u >&2
    exit 1
fi
echo "check_format: ${#files[@]} files formatted"
