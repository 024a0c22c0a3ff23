# What the tool tests share, sourced after tools/setup.sh where a test uses
# it: a scratch folder removed when the test ends, failures counted by fail,
# and finish NAME for the end.
scratch="$(mktemp -d)"
if declare -F on_exit >/dev/null; then
    on_exit rm -rf "$scratch"
else
    trap 'rm -rf "$scratch"' EXIT
fi
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1: every case as expected"
}
