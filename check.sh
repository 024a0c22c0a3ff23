#!/usr/bin/env bash
# Installs what is missing, checks the layers and the format of the sources,
# builds, and runs every test headless.
#   ./check.sh [ctest options]             the plain build in build/, the whole suite as set
#                                          up, then under each locale with a decimal comma
#   ./check.sh --sanitize [ctest options]  instead, the whole suite once, in the shell's
#                                          locale, on a build with AddressSanitizer and
#                                          UndefinedBehaviorSanitizer in build-asan/; the
#                                          first report fails the run
# Temporary files go when it ends, also on a failure or an interrupt.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"

sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
    sanitize=1
    shift
fi

install_missing
check_sources "$top"
make_test_locales
private_runtime_dir
export QT_QPA_PLATFORM=offscreen
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
if [ "$sanitize" -eq 0 ]; then
    build_all "$top"
    cd "$top/build"
    ctest --output-on-failure -j"$jobs" "$@"
    for l in "${TEST_LOCALES[@]}"; do
        echo "== ctest under $l"
        LANG="$l" LC_ALL="$l" ctest --output-on-failure -j"$jobs" "$@"
    done
    exit 0
fi

# The test discovery runs the test programs at build time: the options hold from here on.
sanitizer_options
build_sanitized "$top"
cd "$top/build-asan"
ctest --output-on-failure -j"$jobs" "$@"
