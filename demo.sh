#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program against the
# simulated controller in ./demo (which holds the link settings).
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"
install_missing
build_all "$top"

demo="$top/demo"
mkdir -p "$demo"
[ -f "$demo/comcnf.dat" ] || printf '03001' > "$demo/comcnf.dat"
link="$demo/ttyZUL"
rm -f "$link"

# The controller: type 4 (zul20) software 12, a switching output in IO1 and
# an analog output in IO2; pass other zulsim options through ZULSIM_ARGS.
"$top/build/zulsim" --link "$link" --type 4 --version 12 --io1 0 --io2 4 --live ${ZULSIM_ARGS:-} \
    > "$demo/zulsim.log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT INT TERM
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: the program shows itself on VNC port 5900 (connect a VNC viewer to localhost:5900)."
    export QT_QPA_PLATFORM=vnc
fi
private_runtime_dir
cd "$demo"
ZUL_COM1="$link" "$top/build/zulkp30"
