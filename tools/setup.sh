# Sourced by check.sh and demo.sh: installs what is missing and builds.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ clang-format qt6-base-dev libxkbcommon-dev libjpeg-dev libgtest-dev libgmock-dev
          fonts-dejavu-core fonts-dseg locales poppler-utils qt6-translations-l10n desktop-file-utils)
# Only the demo without a display needs these: a virtual X display, its
# access cookie and a VNC server that shares it on the loopback address.
DEMO_PACKAGES=(xvfb xauth x11vnc)
# The fuzz targets (bench/fuzz.sh, and CI): clang with libFuzzer and the sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-dev)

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

# The layers of docs/ARCHITECTURE.md and the repository's format: every
# #include one that its folder's line allows, every source as clang-format
# writes it.
check_sources() {
    local top="$1"
    "$top/tools/check-includes.sh"
    (cd "$top" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)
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

# The sanitizer build: the same sources in build-asan/, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; every report ends the program that made it.
SANITIZE_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

sanitizer_options() {
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
    export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
    # No leak is suppressed: the suite, Qt's offscreen platform included, runs clean.
    export LSAN_OPTIONS="detect_leaks=1"
}

build_sanitized() {
    local top="$1"
    local gen=()
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
    if [ ! -f "$top/build-asan/CMakeCache.txt" ]; then
        cmake -S "$top" -B "$top/build-asan" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS="$SANITIZE_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE_FLAGS" \
            -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZE_FLAGS"
    fi
    cmake --build "$top/build-asan" -j"$(nproc)"
}
