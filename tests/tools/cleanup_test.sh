#!/usr/bin/env bash
# The set-up scripts' temporary folders go when the script ends: at its end,
# on a failure and on a kill; a benchmark interrupted removes its working
# folder. Each case runs with its own TMPDIR, which must be empty afterwards.
#   cleanup_test.sh SOURCE_DIR POLL_BENCH
set -euo pipefail
source_dir="$1"
poll_bench="$2"
source "$source_dir/tests/tools/testlib.sh"

# A script as check.sh starts: setup.sh, a private runtime folder, then BODY.
script_ends() {
    local what="$1" body="$2" expected="$3" status=0
    local tmp="$scratch/$what"
    mkdir -p "$tmp"
    TMPDIR="$tmp" bash -c "source '$source_dir/tools/setup.sh'; private_runtime_dir
        [ -d \"\$XDG_RUNTIME_DIR\" ] || exit 99; $body" >"$scratch/out" 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || fail "$what: exit $status, expected $expected: $(cat "$scratch/out")"
    # private_runtime_dir makes its folder in /tmp itself: look for it by the name printed.
    local folders=() folder
    mapfile -t folders < <(sed -n 's/^runtime: //p' "$scratch/out")
    [ ${#folders[@]} -gt 0 ] || fail "$what: the script did not name its folder"
    for folder in "${folders[@]}"; do
        [ ! -e "$folder" ] || fail "$what: $folder is left behind"
    done
    [ -z "$(ls -A "$tmp")" ] || fail "$what: $(ls -A "$tmp") left in TMPDIR"
}

script_ends end 'echo "runtime: $XDG_RUNTIME_DIR"' 0
script_ends failure 'echo "runtime: $XDG_RUNTIME_DIR"; false; echo not reached' 1
script_ends kill 'echo "runtime: $XDG_RUNTIME_DIR"; kill -TERM $$; sleep 5' 143
script_ends folders 'echo "runtime: $XDG_RUNTIME_DIR"; d="$(mktemp -d)"; on_exit rm -rf "$d"; echo "runtime: $d"' 0

# poll_bench makes its working folder in TMPDIR; an interrupt removes it.
tmp="$scratch/bench"
mkdir -p "$tmp"
TMPDIR="$tmp" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen "$poll_bench" 60 >"$scratch/bench.out" 2>&1 &
bench=$!
for _ in $(seq 100); do
    [ -n "$(ls -A "$tmp")" ] && break
    sleep 0.05
done
[ -n "$(ls -A "$tmp")" ] || fail "poll_bench made no working folder in TMPDIR"
sleep 0.5
kill -INT "$bench"
status=0
wait "$bench" || status=$?
[ "$status" -eq 130 ] || fail "poll_bench after an interrupt: exit $status, expected 130"
[ -z "$(ls -A "$tmp")" ] || fail "poll_bench left $(ls -A "$tmp") behind"

finish "cleanup"
