# Sourced by check.sh and demo.sh: installs what is missing and builds.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ qt6-base-dev libxkbcommon-dev libjpeg-dev libgtest-dev libgmock-dev
          fonts-dejavu-core fonts-dseg)
# Only the demo without a display needs these: a virtual X display, its
# access cookie and a VNC server that shares it on the loopback address.
DEMO_PACKAGES=(xvfb xauth x11vnc)

# Installs those of the named packages (PACKAGES when none are named) that are missing.
install_missing() {
    [ $# -eq 0 ] && set -- "${PACKAGES[@]}"
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        else
            echo "These packages are missing and cannot be installed without root or sudo:" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them with: apt-get install -y --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq || true
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build_all() {
    local top="$1"
    local gen=()
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
    if [ ! -f "$top/build/CMakeCache.txt" ]; then
        cmake -S "$top" -B "$top/build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$top/build" -j"$(nproc)"
}

private_runtime_dir() {
    XDG_RUNTIME_DIR="$(mktemp -d /tmp/zul-runtime.XXXXXX)"
    chmod 0700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}
