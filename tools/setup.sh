# Sourced by check.sh and demo.sh: installs what is missing and builds.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ qt6-base-dev libxkbcommon-dev libjpeg-dev libgtest-dev libgmock-dev
          fonts-dejavu-core fonts-dseg locales)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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

# Locales whose decimal separator is the comma: the tests run under them too.
TEST_LOCALES=(de_DE.UTF-8 tr_TR.UTF-8)

# Makes the test locales that are missing; a no-op when they exist.
make_test_locales() {
    local l
    for l in "${TEST_LOCALES[@]}"; do
        # locale -a spells the code set "utf8".
        locale -a 2>/dev/null | grep -ix "${l%%.*}.utf-\?8" >/dev/null && continue
        local sudo=()
        if [ "$(id -u)" -ne 0 ]; then
            if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
                sudo=(sudo)
            else
                echo "The locale $l is missing and cannot be made without root or sudo:" >&2
                echo "  localedef -i ${l%%.*} -c -f UTF-8 $l" >&2
                exit 1
            fi
        fi
        echo "Making the locale $l"
        "${sudo[@]}" localedef -i "${l%%.*}" -c -f UTF-8 "$l"
    done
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
