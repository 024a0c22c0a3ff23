#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"
install_missing
make_test_locales
build_all "$top"
private_runtime_dir
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
# The whole suite as set up, then under each locale with a decimal comma.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
ctest --output-on-failure -j"$jobs" "$@"
for l in "${TEST_LOCALES[@]}"; do
    echo "== ctest under $l"
    LANG="$l" LC_ALL="$l" ctest --output-on-failure -j"$jobs" "$@"
done
