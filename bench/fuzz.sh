#!/usr/bin/env bash
# Runs every fuzz target (libFuzzer, clang) for SECONDS each, at most
# FUZZ_JOBS (default 4) at a time, starting from its committed corpus.
#   bench/fuzz.sh SECONDS [target...]   targets: master_reply link_settings
#                                       master_password range_check parameter_list list_file
#   bench/fuzz.sh 0                     each target over its corpus once
# Builds into build-fuzz/. New inputs gather in build-fuzz/corpus/TARGET (the
# committed corpus stays as it is); a finding lands in build-fuzz/findings/TARGET
# and fails the run. Prints the runs of each target.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/setup.sh"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
seconds="$1"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(master_reply link_settings master_password range_check parameter_list list_file)
jobs="${FUZZ_JOBS:-4}"

install_missing
install_missing "${FUZZ_PACKAGES[@]}"
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ is not installed; the corpus tests of ./check.sh still run the targets." >&2
    exit 1
fi

build="$top/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
if [ ! -f "$build/CMakeCache.txt" ]; then
    gen=()
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUL_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="$flags" >/dev/null
fi
cmake --build "$build" --target fuzzers -j"${FUZZ_BUILD_JOBS:-8}"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
mkdir -p "$build/logs"

run_one() {
    local name="$1" seconds="$2" build="$3" top="$4"
    local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings"
    local options=(-artifact_prefix="$findings/" -print_final_stats=1 -rss_limit_mb=2048 -timeout=20)
    if [ "$seconds" -eq 0 ]; then
        options+=(-runs=0)
    else
        options+=(-max_total_time="$seconds")
    fi
    if "$build/fuzz/${name}_fuzzer" "${options[@]}" "$corpus" "$top/tests/fuzz/corpus/$name" >"$log" 2>&1; then
        echo "ok"
    else
        echo "FAILED"
    fi >"$log.status"
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" "$top"

status=0
printf '%-16s %8s %14s %10s %8s  %s\n' target seconds runs "runs/s" corpus result
for name in "${targets[@]}"; do
    log="$build/logs/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    files=$(find "$build/corpus/$name" -type f | wc -l)
    result=$(cat "$log.status")
    [ "$result" = ok ] || status=1
    printf '%-16s %8s %14s %10s %8s  %s\n' "$name" "$seconds" "${runs:-?}" "${rate:-?}" "$files" "$result"
    if [ "$result" != ok ]; then
        grep -m5 -E "check failed|ERROR: |runtime error|deadly signal" "$log" | sed 's/^/    /' || true
        echo "    log: $log; reproducer in $build/findings/$name/"
    fi
done
exit "$status"
