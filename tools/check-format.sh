#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted as .clang-format says;
# names the files that are not and fails. `clang-format -i FILE` mends one.
#
# usage: tools/check-format.sh [CLANG_FORMAT]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
format=${1:-clang-format}
cd "$root"

if ! files=$(git ls-files -- '*.cpp' '*.h'); then
    echo "check-format: FAILED: $root is not a git checkout, so there is no list of tracked files"
    exit 1
fi
if [ -z "$files" ]; then
    echo "check-format: FAILED: git tracks no C++ files here"
    exit 1
fi
mapfile -t sources <<<"$files"

if ! report=$("$format" --dry-run -Werror "${sources[@]}" 2>&1); then
    echo "$report"
    echo "check-format: FAILED: these files differ from their clang-format layout:"
    echo "$report" | grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u |
        sed 's/^/    /'
    exit 1
fi
echo "check-format: ${#sources[@]} files formatted as .clang-format says"
