# Sourced by check.sh, demo.sh, the bench scripts and tools/check-includes.sh:
# installs what is missing, builds, and removes the script's temporary files
# when it ends, also on a failure or an interrupt.
set -euo pipefail

# Commands that run when the script ends (on_exit COMMAND ARGS... adds one), the last added first.
ZUL_ON_EXIT=()
on_exit() {
    ZUL_ON_EXIT+=("$(printf '%q ' "$@")")
}
zul_run_on_exit() {
    local status=$? i
    trap - EXIT
    for ((i = ${#ZUL_ON_EXIT[@]} - 1; i >= 0; i--)); do
        eval "${ZUL_ON_EXIT[i]}" || true
    done
    exit "$status"
}
trap zul_run_on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# git: the test of the source checks runs them on a clone of its own too.
PACKAGES=(cmake ninja-build g++ clang-format git qt6-base-dev libxkbcommon-dev libjpeg-dev libgtest-dev libgmock-dev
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
    as_root_ready "install the packages ${missing[*]}" \
        "apt-get install -y --no-install-recommends ${missing[*]}" || exit 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq || true
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Root's rights for what follows: none needed as root; sudo without a question
# when it asks none, plain sudo (which asks for the password) on a terminal.
# Without either it says what it would do and what to run, and fails.
#   as_root_ready WHAT COMMAND; as_root COMMAND...
ZUL_SUDO=()
as_root_ready() {
    ZUL_SUDO=()
    [ "$(id -u)" -eq 0 ] && return 0
    if command -v sudo >/dev/null 2>&1; then
        if sudo -n true 2>/dev/null; then
            ZUL_SUDO=(sudo -n)
            return 0
        fi
        # A terminal to ask on: sudo asks on the controlling one.
        if (: </dev/tty) 2>/dev/null; then
            echo "sudo is needed to $1:"
            if sudo -v; then
                ZUL_SUDO=(sudo)
                return 0
            fi
        fi
    fi
    echo "Root or sudo is needed to $1, and sudo cannot ask here (no terminal, or no sudo)." >&2
    echo "Run as root: $2" >&2
    return 1
}
as_root() {
    "${ZUL_SUDO[@]}" "$@"
}

# Every C++ source of the tree at TOP (*.cpp, *.h), tracked or not, relative to
# it and NUL-terminated; build folders (build*/ at the top, any folder holding a
# CMakeCache.txt) and .git are left out.
list_sources() {
    (cd "$1" && find . \( -type d \( -name .git -o -path './build*' -o -exec test -e '{}/CMakeCache.txt' \; \) \) \
        -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0' | sort -z)
}

# The layers of docs/ARCHITECTURE.md and the repository's format: every
# #include one that its folder's line allows, every source as clang-format
# writes it.
check_sources() {
    local top="$1"
    "$top/tools/check-includes.sh"
    local sources=()
    mapfile -d '' sources < <(list_sources "$top")
    if [ ${#sources[@]} -eq 0 ]; then
        echo "check_sources: no source files (*.cpp, *.h) under $top" >&2
        return 1
    fi
    (cd "$top" && printf '%s\0' "${sources[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror)
}

# Locales whose decimal separator is the comma: the tests run under them too.
TEST_LOCALES=(de_DE.UTF-8 tr_TR.UTF-8)

# Makes the test locales that are missing; a no-op when they exist.
make_test_locales() {
    local l
    for l in "${TEST_LOCALES[@]}"; do
        # locale -a spells the code set "utf8".
        locale -a 2>/dev/null | grep -ix "${l%%.*}.utf-\?8" >/dev/null && continue
        echo "Making the locale $l"
        as_root_ready "make the locale $l" "localedef -i ${l%%.*} -c -f UTF-8 $l" || exit 1
        as_root localedef -i "${l%%.*}" -c -f UTF-8 "$l"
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

# A private XDG_RUNTIME_DIR, removed when the script ends.
private_runtime_dir() {
    XDG_RUNTIME_DIR="$(mktemp -d /tmp/zul-runtime.XXXXXX)"
    on_exit rm -rf "$XDG_RUNTIME_DIR"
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
