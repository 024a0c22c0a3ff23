#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program against the
# simulated controller in ./demo (which holds the link settings).
# Without a display the program runs on a private virtual display that a VNC
# server shares on the loopback addresses only (127.0.0.1 and ::1), never the network.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"
install_missing
build_all "$top"

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    headless=1
    install_missing "${DEMO_PACKAGES[@]}"
fi

demo="$top/demo"
mkdir -p "$demo"
[ -f "$demo/comcnf.dat" ] || printf '03001' > "$demo/comcnf.dat"
link="$demo/ttyZUL"
rm -f "$link"

pids=()
work=""
x11_folder_made=0
[ -e /tmp/.X11-unix ] || x11_folder_made=1
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
    # The X servers' socket folder, when the demo's server made it and left it empty.
    [ "$x11_folder_made" = 1 ] && rmdir /tmp/.X11-unix 2>/dev/null
    return 0
}
on_exit cleanup

# The controller: type 4 (zul20) software 12, a switching output in IO1 and
# an analog output in IO2; pass other zulsim options through ZULSIM_ARGS.
"$top/build/zulsim" --link "$link" --type 4 --version 12 --io1 0 --io2 4 --live ${ZULSIM_ARGS:-} \
    > "$demo/zulsim.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

if [ "$headless" = 1 ]; then
    work="$(mktemp -d /tmp/zul-demo.XXXXXX)"
    # A display with an access cookie, on a local socket only (no TCP). The
    # server takes the cookie from the file when it starts, before its display
    # number is known; the clients find it again under that number.
    export XAUTHORITY="$work/Xauthority"
    : > "$XAUTHORITY"
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1024x768x24 \
        3> "$work/display" > "$demo/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    number="$(tr -dc '0-9' < "$work/display")"
    if [ -z "$number" ]; then
        echo "The virtual display did not start; see demo/xvfb.log." >&2
        exit 1
    fi
    export DISPLAY=":$number"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"

    # The VNC server listens on 127.0.0.1 and ::1 only; it takes the first free port from 5900 on.
    x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -forever -shared -nopw -noxdamage \
        -o "$demo/x11vnc.log" > "$work/x11vnc.out" 2>&1 &
    pids+=($!)
    port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/^PORT=\([0-9]*\).*/\1/p' "$work/x11vnc.out" | head -n 1)"
        [ -n "$port" ] && break
        sleep 0.1
    done
    if [ -z "$port" ]; then
        echo "The VNC server did not start; see demo/x11vnc.log." >&2
        exit 1
    fi
    echo "No display: the program shows itself to a VNC viewer on this machine at localhost:$port"
    echo "(the loopback addresses 127.0.0.1 and ::1 only). From another machine, tunnel it through SSH first:"
    echo "    ssh -L $port:localhost:$port $(id -un)@$(hostname)"
    echo "and point the viewer there at localhost:$port."
    export QT_QPA_PLATFORM=xcb
fi

private_runtime_dir
cd "$demo"
# In the background, so that an interrupt of the demo ends the program too.
ZUL_COM1="$link" "$top/build/zulkp30" &
pids+=($!)
wait "${pids[-1]}"
