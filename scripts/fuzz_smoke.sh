#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ for a few seconds, starting from its seed corpus in
# fuzz/corpus/<name> when there is one, so that a target that no longer builds, starts or holds
# its first inputs is noticed. Long runs stay by hand (see fuzz/CMakeLists.txt).
# Usage: fuzz_smoke.sh [seconds per target, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-5}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
ran=0
for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    name="${name#fuzz_}"
    # New inputs go to a scratch folder; the seeds in the repository stay as they are.
    mkdir -p "$scratch/$name"
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    # Run from the scratch folder: a target may leave files in its working folder.
    if ! (cd "$scratch" && "$root/$target" -max_total_time="$seconds" -print_final_stats=0 \
        "$scratch/$name" "${seeds[@]/#/$root/}") >"$scratch/$name.log" 2>&1; then
        tail -n 40 "$scratch/$name.log"
        echo "fuzz_smoke: $name failed"
        exit 1
    fi
    echo "fuzz_smoke: $name: $(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | tail -n1)"
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "fuzz_smoke: no fuzz target in build-fuzz/fuzz"; exit 1; }
