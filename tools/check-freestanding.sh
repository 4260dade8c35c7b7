#!/usr/bin/env bash
# Compiles every logic source as the 16-bit DOS build will: freestanding,
# without exceptions, RTTI or the standard library. Checks that the objects
# need nothing from outside the logic but the four memory functions a
# freestanding compiler may call, and that their fixed data fits one 64 KB
# data segment: .data, .bss and .rodata, plus the largest stack frame, since
# the program's state (the ReadBuffer among it) lives in the entry point's
# frame and the stack shares the segment.
#
# usage: tools/check-freestanding.sh BUILD_DIR INCLUDES SOURCE...
#   BUILD_DIR: the tree with the generated IssueTables.cpp
#   INCLUDES:  the compiler's response file of the logic's include folders
#   SOURCE:    the logic's sources
# A ctest of every build tree runs it on that tree after the build, with the
# build's own list of the logic and its include roots.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
includes=$2
shift 2
limit=65536
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=("$@")
tables="$build/generated/IssueTables.cpp"
if [ ! -f "$tables" ]; then
    echo "check-freestanding: FAILED: $tables is not there (build the tree first)"
    exit 1
fi
sources+=("$tables")

failed=0
objects=()
for source in "${sources[@]}"; do
    name=${source#"$root/"}
    name=${name#"$build/"}
    object="$work/${name//\//_}.o"
    if ! g++ -m16 -std=c++20 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -Os -c \
        -fstack-usage "@$includes" "$source" -o "$object"; then
        echo "check-freestanding: FAILED to compile $name freestanding"
        failed=1
        continue
    fi
    objects+=("$object")
done
[ $failed -eq 0 ] || exit 1

# Symbols the objects use but none of them defines.
defined=$(nm --defined-only "${objects[@]}" | awk 'NF == 3 { print $3 }' | sort -u)
needed=$(nm --undefined-only "${objects[@]}" | awk 'NF == 2 { print $2 }' | sort -u)
outside=$(comm -23 <(echo "$needed") <(echo "$defined") |
    grep -vxE 'memcpy|memmove|memset|memcmp|_GLOBAL_OFFSET_TABLE_' || true)
if [ -n "$outside" ]; then
    echo "check-freestanding: FAILED: the logic needs symbols from outside it:"
    echo "$outside" | c++filt | sed 's/^/    /'
    exit 1
fi

data=$(size -A "${objects[@]}" |
    awk '$1 ~ /^\.(data|bss|rodata)/ { total += $2 } END { print total + 0 }')
frame=$(cat "$work"/*.su 2>/dev/null | awk -F'\t' '$2 > max { max = $2; name = $1 }
    END { print max + 0 "\t" name }')
frameBytes=${frame%%$'\t'*}
frameName=${frame#*$'\t'}
bytes=$((data + frameBytes))
echo "check-freestanding: ${#objects[@]} sources compile freestanding"
echo "check-freestanding: .data+.bss+.rodata $data bytes, largest stack frame $frameBytes bytes" \
    "($(echo "$frameName" | sed -E 's/^[^:]*:[0-9]+:[0-9]+://')): $bytes of $limit bytes"
if [ "$bytes" -gt "$limit" ]; then
    echo "check-freestanding: FAILED: the fixed data does not fit one 64 KB data segment"
    exit 1
fi
