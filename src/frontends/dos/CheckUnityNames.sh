#!/usr/bin/env bash
# The DOS program is one translation unit of every logic source. Names a
# source keeps to itself (in an unnamed namespace or static) then share one
# scope: two alike with different parameters would silently become
# overloads, and a call could reach the other file's function. Compiles each
# logic source on its own, without optimisation so that nothing is inlined
# away, and fails when two files define a file-local function or object of
# the same name.
#
# usage: CheckUnityNames.sh CXX INCLUDES SOURCE...
#   INCLUDES: the compiler's response file of the program's include folders
set -euo pipefail
cxx=$1
includes=$2
shift 2
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for source in "$@"; do
    object="$work/$(echo "$source" | tr '/.' '__').o"
    "$cxx" -m16 -march=i386 -std=c++20 -O0 -ffreestanding -fno-exceptions -fno-rtti \
        -nostdlib "@$includes" -c "$source" -o "$object"
    # File-local symbols, demangled, without their parameter lists.
    nm --defined-only "$object" | awk '$2 ~ /^[tbdr]$/ && $3 !~ /^\./ { print $3 }' |
        c++filt --no-params | sort -u | sed "s|^|${source#"$root/"}\t|" >>"$work/names"
done
clashes=$(cut -f2 "$work/names" | sort | uniq -d)
if [ -n "$clashes" ]; then
    echo "CheckUnityNames: file-local names that two logic sources share, which the DOS"
    echo "program's single translation unit would merge into one scope:"
    while IFS= read -r name; do
        awk -F'\t' -v n="$name" '$2 == n { print "  " $2 "   in " $1 }' "$work/names"
    done <<<"$clashes"
    exit 1
fi
echo "CheckUnityNames: $(wc -l <"$work/names") file-local names in $# sources, none shared"
