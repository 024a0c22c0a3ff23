#!/usr/bin/env bash
# bench/soak.sh MINUTES: builds, then runs the program offscreen against
# zulsim --live for that long while the simulator cycles through every fault
# and back (see bench/soak.cpp). Fails when the program hung, polling did not
# come back to once a second after a fault, or a message box popped up.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/setup.sh"
if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "usage: bench/soak.sh MINUTES" >&2
    exit 2
fi
install_missing
build_all "$top"
private_runtime_dir
export QT_QPA_PLATFORM=offscreen
"$top/build/bench/soak" "$1"
