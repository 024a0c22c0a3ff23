#!/usr/bin/env bash
# The layer and format checks on scratch copies of the tree, one a git clone
# whose probe file is not added, one without .git: every include form that
# crosses a layer fails, a neighbour's include passes, an unformatted file
# fails, build folders are left out and a tree without sources fails.
#   source_checks_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
source "$source_dir/tools/setup.sh"
source "$source_dir/tests/tools/testlib.sh"

# A copy of what the checks read: the sources, the layer table, the tools, the format.
copy_tree() {
    local to="$1"
    mkdir -p "$to"
    (cd "$source_dir" && list_sources . | xargs -0 cp --parents -t "$to" &&
        cp --parents -t "$to" docs/ARCHITECTURE.md tools/check-includes.sh tools/setup.sh .clang-format)
}

# Runs the include check of the copy; expects EXPECTED (0 or 1) and a report
# that names each of the FILES given after it.
includes_give() {
    local tree="$1" expected="$2" what="$3" status=0 file
    shift 3
    "$tree/tools/check-includes.sh" >"$scratch/out" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "$what: exit $status, expected $expected"
        sed 's/^/    /' "$scratch/out" >&2
    fi
    for file in "$@"; do
        grep -qF "check-includes: $file includes" "$scratch/out" || fail "$what: the report does not name $file"
    done
}

# Each form the compiler takes, in a platform/ file that may include no other folder.
crossing=(
    '#include "main/TForm1.h"'
    '#include <main/TForm1.h>'
    '#include "../main/TForm1.h"'
    '#  include "main/TForm1.h"'
    '  #   include   <rules/Registers.h>'
    '#include<link/Crc.h>'
    '#include "../tests/support/FakeDialogs.h"'
)
# Includes that keep to the layer: the file's neighbour, the own folder, Qt, a path back into the own folder.
keeping=(
    '#include "Dialogs.h"'
    '#include "platform/Clock.h"'
    '#include <QString>'
    '#include "../platform/Clock.h"'
)

for kind in git plain; do
    tree="$scratch/$kind"
    copy_tree "$tree"
    if [ "$kind" = git ]; then
        git -C "$tree" init -q
        git -C "$tree" add -A
    fi
    includes_give "$tree" 0 "$kind: the copy as it is"

    probes=()
    for i in "${!crossing[@]}"; do
        printf '// a probe\n%s\n' "${crossing[i]}" >"$tree/platform/ZulProbe$i.cpp"
        probes+=("platform/ZulProbe$i.cpp:2")
    done
    # A header, and a folder deeper down.
    mkdir -p "$tree/link/deeper"
    printf '#pragma once\n#include "../../main/TForm1.h"\n' >"$tree/link/deeper/ZulProbe.h"
    probes+=("link/deeper/ZulProbe.h:2")
    includes_give "$tree" 1 "$kind: every form that crosses a layer" "${probes[@]}"
    rm -r "$tree/link/deeper" "$tree"/platform/ZulProbe*.cpp

    printf '%s\n' "${keeping[@]}" >"$tree/platform/ZulProbe.cpp"
    includes_give "$tree" 0 "$kind: includes that keep to the layer"
    rm "$tree/platform/ZulProbe.cpp"

    # A build folder's files are not the tree's.
    mkdir -p "$tree/build-other/platform" "$tree/out/platform"
    printf '#include "main/TForm1.h"\n' >"$tree/build-other/platform/ZulProbe.cpp"
    : >"$tree/out/CMakeCache.txt"
    printf '#include "main/TForm1.h"\n' >"$tree/out/platform/ZulProbe.cpp"
    includes_give "$tree" 0 "$kind: probes in build folders"
    rm -r "$tree/build-other" "$tree/out"

    # The format check reads the untracked file too.
    printf 'int  zulProbe( ){return 1;}\n' >"$tree/platform/ZulProbe.cpp"
    if (check_sources "$tree") >"$scratch/out" 2>&1; then
        fail "$kind: the format check passed an unformatted untracked file"
    fi
    printf 'int zulProbe()\n{\n    return 1;\n}\n' >"$tree/platform/ZulProbe.cpp"
    if ! (check_sources "$tree") >"$scratch/out" 2>&1; then
        fail "$kind: the format check failed a formatted file"
        sed 's/^/    /' "$scratch/out" >&2
    fi
    rm "$tree/platform/ZulProbe.cpp"
done

# A tree without sources fails both checks.
empty="$scratch/empty"
mkdir -p "$empty"
(cd "$source_dir" && cp --parents -t "$empty" docs/ARCHITECTURE.md tools/check-includes.sh tools/setup.sh .clang-format)
if "$empty/tools/check-includes.sh" >"$scratch/out" 2>&1; then
    fail "the include check passed a tree without sources"
fi
if (check_sources "$empty") >"$scratch/out" 2>&1; then
    fail "the format check passed a tree without sources"
fi

finish "source checks"
