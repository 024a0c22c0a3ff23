#!/usr/bin/env bash
# How the set-up scripts get root's rights to install a missing package, as a
# user (id -u 1000) with a stand-in sudo, dpkg and apt-get: a sudo that asks
# for a password asks on a terminal; without a terminal the script says what
# to run and installs nothing; a sudo that asks nothing runs as sudo -n.
#   as_root_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
source "$source_dir/tools/setup.sh"
source "$source_dir/tests/tools/testlib.sh"

# The stand-ins log their calls to $scratch/log; "zul-missing" is the one package not installed.
bin="$scratch/bin"
mkdir -p "$bin"
cat >"$bin/dpkg" <<'EOF'
#!/bin/sh
[ "$2" != zul-missing ]
EOF
cat >"$bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$ZUL_TEST_LOG"
EOF
# ZUL_TEST_SUDO: "asks" (a password, read on the terminal) or "none" (no question).
cat >"$bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$ZUL_TEST_LOG"
if [ "$1" = -n ]; then
    [ "$ZUL_TEST_SUDO" = none ] || { echo "sudo: a password is required" >&2; exit 1; }
    shift
    [ "$1" = true ] && exit 0
    exec "$@"
fi
if [ "$1" = -v ]; then
    # As sudo does: the question goes to the controlling terminal.
    (: </dev/tty) 2>/dev/null || { echo "sudo: a terminal is required" >&2; exit 1; }
    exit 0
fi
exec "$@"
EOF
chmod +x "$bin"/*

# Runs install_missing zul-missing as user 1000; on a terminal (script) or in a
# session without one (setsid). Sets status, out (its output) and log.
run_install() {
    local terminal="$1" sudo="$2" path="$3"
    : >"$scratch/log"
    local body="source '$source_dir/tools/setup.sh'; id() { echo 1000; }; install_missing zul-missing"
    status=0
    if [ "$terminal" = yes ]; then
        ZUL_TEST_LOG="$scratch/log" ZUL_TEST_SUDO="$sudo" PATH="$path" \
            script -qec "bash -c \"$body\"" /dev/null </dev/null >"$scratch/out" 2>&1 || status=$?
    else
        ZUL_TEST_LOG="$scratch/log" ZUL_TEST_SUDO="$sudo" PATH="$path" \
            setsid -w bash -c "$body" </dev/null >"$scratch/out" 2>&1 || status=$?
    fi
    out="$(cat "$scratch/out")"
    log="$(cat "$scratch/log")"
}

installed='apt-get install -y --no-install-recommends zul-missing'

# A sudo that asks, on a terminal: it asks (sudo -v), then installs with plain sudo.
run_install yes asks "$bin:$PATH"
[ "$status" -eq 0 ] || fail "terminal, sudo asks: exit $status: $out"
grep -qx 'sudo -v' <<<"$log" || fail "terminal, sudo asks: sudo did not ask: $log"
grep -qx "sudo env DEBIAN_FRONTEND=noninteractive $installed" <<<"$log" ||
    fail "terminal, sudo asks: not installed through sudo: $log"

# A sudo that asks, no terminal: a clear message, nothing installed.
run_install no asks "$bin:$PATH"
[ "$status" -eq 1 ] || fail "no terminal, sudo asks: exit $status, expected 1"
grep -q "Run as root: $installed" <<<"$out" || fail "no terminal, sudo asks: no command to run: $out"
! grep -q '^apt-get' <<<"$log" || fail "no terminal, sudo asks: apt-get ran: $log"

# A sudo that asks nothing: sudo -n, with or without a terminal.
run_install no none "$bin:$PATH"
[ "$status" -eq 0 ] || fail "sudo asks nothing: exit $status: $out"
grep -qx "sudo -n env DEBIAN_FRONTEND=noninteractive $installed" <<<"$log" ||
    fail "sudo asks nothing: not installed through sudo -n: $log"
! grep -qx 'sudo -v' <<<"$log" || fail "sudo asks nothing: sudo -v ran"

# No sudo at all (every command of PATH but sudo): the message, nothing installed.
sys="$scratch/sys"
mkdir -p "$sys"
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do
    [ -d "$d" ] && find "$d" -maxdepth 1 ! -name sudo ! -type d -exec ln -sf -t "$sys" {} + 2>/dev/null || true
done
rm -f "$sys/sudo"
cp --remove-destination "$bin/dpkg" "$bin/apt-get" "$sys/"
run_install yes asks "$sys"
[ "$status" -eq 1 ] || fail "no sudo: exit $status, expected 1: $out"
grep -q "Run as root: $installed" <<<"$out" || fail "no sudo: no command to run: $out"
[ -z "$log" ] || fail "no sudo: something ran: $log"

finish "as_root"
