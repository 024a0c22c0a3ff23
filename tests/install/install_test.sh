#!/usr/bin/env bash
# cmake --install into a scratch prefix: the files land where the desktop and
# the program look for them, and the installed program starts.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"
prefix="$(mktemp -d)"
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$prefix" "$prefix.log"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; fail "install"; }
rm -f "$prefix.log"

# Everything installed, and nothing else (no test program, no simulator).
expected="bin/zulkp30
sbin/zulkp30-passwd
share/applications/zulkp30.desktop
share/icons/hicolor/256x256/apps/zulkp30.png
share/zulkp30/help/ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP
share/zulkp30/help/ZUL Series Process Controller V25/ZUL SERIES PROCESS CONTROLLER.HLP
share/zulkp30/help/ZUL Serisi Proses Kontrolör V25/ZUL SERISI PROSES KONTROLÖR.HLP"
found="$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$found" = "$(echo "$expected" | LC_ALL=C sort)" ] || fail "installed files differ:
$found"
[ -x "$prefix/bin/zulkp30" ] && [ -x "$prefix/sbin/zulkp30-passwd" ] || fail "programs not executable"

desktop="$prefix/share/applications/zulkp30.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop entry"
fi
grep -qx 'Exec=zulkp30' "$desktop" || fail "desktop entry starts no zulkp30"
grep -qx 'Icon=zulkp30' "$desktop" || fail "desktop entry names no icon"
# No Path: the menu starts the program in the home folder, where it keeps its settings.
! grep -q '^Path=' "$desktop" || fail "desktop entry sets a working folder"

# The installed program, offscreen, in a home folder of its own: it is alive
# once its start-up has created lang.dat there.
home="$prefix/home"
mkdir -p "$home"
(cd "$home" && HOME="$home" QT_QPA_PLATFORM=offscreen \
    exec "$prefix/bin/zulkp30" >"$prefix/run.log" 2>&1) &
pid=$!
for _ in $(seq 1 200); do
    [ -f "$home/lang.dat" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ -f "$home/lang.dat" ] || { cat "$prefix/run.log" >&2; fail "the installed program did not start"; }
sleep 0.5
kill -0 "$pid" 2>/dev/null || { cat "$prefix/run.log" >&2; fail "the installed program ended by itself"; }
[ "$(cat "$home/lang.dat")" = "1" ] || fail "lang.dat holds $(cat "$home/lang.dat")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "installed and started"
