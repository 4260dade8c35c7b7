#!/usr/bin/env bash
# Runs CheckProgram.sh's stack check with the stack the linked program has:
# from the bss's end (__stack_bottom) to the stack's top (StackTop).
# usage: StackCheck.sh CHECK_PROGRAM ELF MARGIN CALL_GRAPHS...
set -euo pipefail
check=$1
elf=$2
margin=$3
shift 3
symbol() {
    local hex
    hex=$(nm "$elf" | awk -v name="$1" '$3 == name { print $1 }')
    [ -n "$hex" ] || { echo "StackCheck: $elf has no symbol $1" >&2; exit 1; }
    echo $((16#$hex))
}
bottom=$(symbol __stack_bottom)
top=$(symbol StackTop)
exec bash "$check" stack $((top - bottom)) "$margin" "$@"
