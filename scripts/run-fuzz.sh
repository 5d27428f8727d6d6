#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build (cmake --preset fuzz && cmake --build --preset fuzz) over its
# committed seed corpus in tests/fuzz/corpus/<target>/. New inputs a run finds go to build/fuzz/corpus/,
# never into the committed seeds; a crash leaves its input in build/fuzz/findings/ and fails the script.
#
#   scripts/run-fuzz.sh                 # CI: a short fixed number of runs per target
#   scripts/run-fuzz.sh -max_total_time=600 [target...]   # the long run: ten minutes per target
#
# Any libFuzzer flag may be given; the default is -runs=2000. Targets default to all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
flags=()
targets=()
for arg in "$@"; do
    if [[ $arg == -* ]]; then flags+=("$arg"); else targets+=("$arg"); fi
done
[[ ${#flags[@]} -gt 0 ]] || flags=(-runs=2000)
if [[ ${#targets[@]} -eq 0 ]]; then
    for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$build/findings"
failed=()
for target in "${targets[@]}"; do
    program="$build/fuzz_$target"
    [[ -x $program ]] || { echo "$program is missing: build the fuzz preset first" >&2; exit 2; }
    mkdir -p "$build/corpus/$target"
    echo "== $target"
    if ! "$program" "${flags[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" "tests/fuzz/corpus/$target" \
            > "$build/findings/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$build/findings/$target.log"
    fi
    grep -E "^(stat::number_of_executed_units|Done)" "$build/findings/$target.log" || true
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz targets that failed: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi
