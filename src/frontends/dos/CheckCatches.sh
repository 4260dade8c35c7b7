#!/usr/bin/env bash
# Shows that CheckProgram.sh's instruction check rejects code a 386 cannot
# run and passes the same code built for the 386.
# usage: CheckCatches.sh CHECK_PROGRAM CXX OBJDUMP
set -euo pipefail
check=$1
cxx=$2
objdump=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/sample.cpp" <<'CODE'
int Larger(int a, int b) { return a > b ? a : b; }
unsigned Swapped(unsigned x) { return __builtin_bswap32(x); }
CODE
"$cxx" -m16 -O2 -fno-pie -c "$work/sample.cpp" -o "$work/default.o"
"$cxx" -m16 -march=i386 -O2 -fno-pie -c "$work/sample.cpp" -o "$work/i386.o"
if out=$(bash "$check" instructions "$objdump" "$work/default.o"); then
    echo "the check passed code built without -march=i386:"
    "$objdump" -d -m i8086 "$work/default.o"
    exit 1
fi
for insn in cmov bswap; do
    if ! grep -q "$insn" <<<"$out"; then
        echo "the check did not name $insn:"
        echo "$out"
        exit 1
    fi
done
bash "$check" instructions "$objdump" "$work/i386.o"
