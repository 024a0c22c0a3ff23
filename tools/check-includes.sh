#!/usr/bin/env bash
# Fails when a source file includes a folder that the layer table of
# docs/ARCHITECTURE.md does not allow for its own folder, when a source lies in
# no folder of the table, when the folders of the program include each other
# in a cycle, or when the tree holds no source at all.
# It reads every *.cpp and *.h of the tree, tracked or not (no git needed), and
# every include form the compiler takes: "a/B.h", <a/B.h>, "../a/B.h", "B.h"
# beside the file, "#  include".
set -euo pipefail
# [a-z] as in ASCII: in tr_TR, "i" lies outside it.
export LC_ALL=C
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/setup.sh"
cd "$top"

fail() {
    echo "check-includes: $*" >&2
    exit 1
}

# The table's rows: | `folder/`[, `other/`] | holds | `a/`, `b/` |  (— for none, or everything).
declare -A allowed
[ -f docs/ARCHITECTURE.md ] || fail "no docs/ARCHITECTURE.md"
while IFS= read -r line; do
    [[ "$line" =~ ^\|[[:space:]]*\` ]] || continue
    first="${line#|}"
    first="${first%%|*}"
    last="${line%|}"
    last="${last##*|}"
    if [[ "$last" == *everything* ]]; then
        rule="*"
    else
        rule=" $(grep -o '`[a-z]*/`' <<<"$last" | tr -d '`/' | tr '\n' ' ' || true)"
    fi
    for folder in $(grep -o '`[a-z]*/`' <<<"$first" | tr -d '`/'); do
        allowed[$folder]="$rule"
    done
done < docs/ARCHITECTURE.md
[ ${#allowed[@]} -gt 0 ] || fail "no layer table in docs/ARCHITECTURE.md"

# Sets normal to PATH with "." and ".." taken out, or to nothing when it leaves the tree.
normalize() {
    local part out=()
    local IFS=/
    normal=""
    for part in $1; do
        case "$part" in
        "" | .) ;;
        ..)
            [ ${#out[@]} -gt 0 ] || return 0
            unset 'out[${#out[@]}-1]'
            ;;
        *) out+=("$part") ;;
        esac
    done
    normal="${out[*]}"
}

mapfile -d '' sources < <(list_sources "$top")
[ ${#sources[@]} -gt 0 ] || fail "no source files (*.cpp, *.h) under $top"

status=0
edges=""
declare -A counted
for file in "${sources[@]}"; do
    folder="${file%%/*}"
    if [ "$folder" = "$file" ] || [ -z "${allowed[$folder]+x}" ]; then
        echo "check-includes: $file lies in no folder of the layer table" >&2
        status=1
        continue
    fi
    [ "${allowed[$folder]}" != "*" ] || continue
    counted[$folder]=1
done

# Every include line of the counted folders, as file:line:text.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*[>"]'
name_re='include[[:space:]]*([<"])([^>"]*)[>"]'
while IFS= read -r hit; do
    file="${hit%%:*}"
    text="${hit#*:*:}"
    folder="${file%%/*}"
    [[ "$text" =~ $name_re ]] || continue
    form="${BASH_REMATCH[1]}"
    name="${BASH_REMATCH[2]}"
    # A quoted name is looked for beside the file first, then as every name in the tree.
    resolved=""
    if [ "$form" = '"' ]; then
        normalize "${file%/*}/$name"
        [ -n "$normal" ] && [ -e "$normal" ] && resolved="$normal"
    fi
    if [ -z "$resolved" ]; then
        normalize "$name"
        resolved="$normal"
    fi
    target="${resolved%%/*}"
    # Only the folders of the program count; <QString>, <gtest/gtest.h> ... are no file of the tree.
    [ -n "$resolved" ] && [ "$target" != "$resolved" ] && [ -n "${allowed[$target]+x}" ] || continue
    [ "$target" != "$folder" ] || continue
    edges+="$folder $target"$'\n'
    if [[ "${allowed[$folder]}" != *" $target "* ]]; then
        rest="${hit#*:}"
        echo "check-includes: $file:${rest%%:*} includes $target/ ($name), which $folder/ may not" >&2
        status=1
    fi
done < <(for file in "${sources[@]}"; do
    [ -n "${counted[${file%%/*}]+x}" ] && printf '%s\0' "$file"
done | xargs -0 -r grep -HnE "$pattern" || true)

# tsort reports a cycle among the folders' edges.
if ! cycle="$(printf '%s' "$edges" | sort -u | tsort 2>&1 >/dev/null)"; then
    echo "check-includes: the folders include each other in a cycle:" >&2
    awk '/input contains a loop/ { n++ } n <= 1' <<<"$cycle" >&2
    status=1
fi
exit $status
