#!/usr/bin/env bash
# Shows that CheckProgram.sh's instruction check rejects code a 386 cannot
# run and passes the same code built for the 386, and that it rejects a 286
# or 386 instruction before StartIs386 while passing one after it.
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

# The CPU test's span: 8086 code only, up to StartIs386.
for before in "pushw \$1" "movl %eax, %ebx" "pushw %fs" "shlw \$4, %ax"; do
    printf '    .code16\n    .globl _start\n_start:\n    nop\n    %s\n    .globl StartIs386\nStartIs386:\n    movl %%eax, %%ebx\n' \
        "$before" >"$work/span.S"
    "$cxx" -m16 -march=i386 -c "$work/span.S" -o "$work/span.o"
    if bash "$check" instructions "$objdump" "$work/span.o"; then
        echo "the check passed '$before' before StartIs386"
        exit 1
    fi
done
printf '    .code16\n    .globl _start\n_start:\n    pushf\n    popw %%ax\n    .globl StartIs386\nStartIs386:\n    movl %%eax, %%ebx\n' \
    >"$work/span.S"
"$cxx" -m16 -march=i386 -c "$work/span.S" -o "$work/span.o"
bash "$check" instructions "$objdump" "$work/span.o"
