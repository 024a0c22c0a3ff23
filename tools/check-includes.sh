#!/usr/bin/env bash
# Fails when a source file includes a folder that the layer table of
# docs/ARCHITECTURE.md does not allow for its own folder, or when the folders
# of the program include each other in a cycle.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

# The table's rows: | `folder/` | holds | `a/`, `b/` |  (— for none).
declare -A allowed
while IFS= read -r line; do
    folder="$(sed -n 's/^| `\([a-z]*\)\/` |.*/\1/p' <<<"$line")"
    [ -n "$folder" ] || continue
    last="${line%|}"
    last="${last##*|}"
    allowed[$folder]="$(grep -o '`[a-z]*/`' <<<"$last" | tr -d '`/' | tr '\n' ' ' || true)"
done < docs/ARCHITECTURE.md
if [ ${#allowed[@]} -eq 0 ]; then
    echo "check-includes: no layer table in docs/ARCHITECTURE.md" >&2
    exit 1
fi

status=0
edges=""
for folder in "${!allowed[@]}"; do
    while IFS= read -r hit; do
        file="${hit%%:*}"
        target="$(sed -n 's/.*#include "\([a-z]*\)\/.*/\1/p' <<<"$hit")"
        [ -n "$target" ] && [ "$target" != "$folder" ] || continue
        # Only the folders of the program count; any other quoted include is a file's own neighbour.
        [ -d "$target" ] || continue
        edges+="$folder $target"$'\n'
        if ! grep -qw "$target" <<<"${allowed[$folder]}"; then
            echo "check-includes: $file includes $target/, which $folder/ may not" >&2
            status=1
        fi
    done < <(git ls-files "$folder/*.cpp" "$folder/*.h" | xargs -r grep -Hn '^#include "[a-z]*/' || true)
done

# tsort reports a cycle among the folders' edges.
if ! printf '%s' "$edges" | sort -u | tsort >/dev/null 2>/tmp/check-includes.$$; then
    echo "check-includes: the folders include each other in a cycle:" >&2
    cat /tmp/check-includes.$$ >&2
    status=1
fi
rm -f /tmp/check-includes.$$
exit $status
