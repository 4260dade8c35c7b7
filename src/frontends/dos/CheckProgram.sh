#!/usr/bin/env bash
# Checks of the real-mode DOS program that a DOSBox run would not catch but
# a real 386 would:
#
#   CheckProgram.sh instructions OBJDUMP FILE
#       the code holds only instructions a 386 without a coprocessor runs:
#       no CMOV, BSWAP, CMPXCHG, XADD, CPUID, RDTSC, multi-byte NOP, ENDBR,
#       MMX or SSE, and no x87 instruction at all; and from _start up to
#       StartIs386, if the file has that symbol, only 8086 instructions.
#   CheckProgram.sh stack STACK_BYTES MARGIN CALL_GRAPH_FILES...
#       the deepest chain of calls from DosMain, from GCC's call graphs with
#       their frame sizes (-fcallgraph-info=su), fits in the STACK_BYTES
#       between the bss's end and the stack's top with MARGIN to spare for the
#       BIOS, the drivers and the hardware interrupts, which run on the
#       program's stack.
set -euo pipefail

case "${1:-}" in
instructions)
    objdump=$2
    file=$3
    # 16-bit code with operand and address size prefixes: decode it as such.
    listing=$("$objdump" -d -m i8086 --no-show-raw-insn "$file")
    bad=$(echo "$listing" | awk -F'\t' 'NF >= 2 {
            insn = $2
            sub(/^[ \t]+/, "", insn)
            split(insn, word, /[ \t]+/)
            m = word[1]
            if (m ~ /^(addr32|data16|data32|rep|repz|repnz|lock|cs|ds|es|fs|gs|ss)$/) m = word[2]
            if (m ~ /^(cmov|fcmov|fcomi|fucomi|bswap|cmpxchg|xadd|invd|wbinvd|invlpg|cpuid|rdtsc|rdmsr|wrmsr|rdpmc|rsm|sysenter|sysexit|syscall|sysret|ud2|movbe|popcnt|lzcnt|tzcnt|endbr|prefetch|clflush|lfence|sfence|mfence|emms|f)/ ||
                (m ~ /^nop[wl]?$/ && insn ~ /nop[wl]? /) || insn ~ /%(x|y)?mm[0-9]/) {
                print "    " $0
            }
        }')
    if [ -n "$bad" ]; then
        echo "CheckProgram: FAILED: $file holds instructions a 386 cannot run:"
        echo "$bad" | head -20
        exit 1
    fi
    echo "CheckProgram: $file: 386 instructions only"
    # The start-up code's CPU test, from _start up to StartIs386, runs on any
    # CPU: it holds only 8086 instructions. A first opcode byte (after the
    # segment, lock and rep prefixes) of 0Fh (286 and later), 60h-6Fh (pusha,
    # popa, bound, arpl, the FS and GS prefixes, the operand and address size
    # prefixes, push and imul with an immediate, ins, outs), C0h/C1h (shifts
    # by an immediate), C8h/C9h (enter, leave) is not one.
    symbols=$("$objdump" -t "$file")
    start=$(awk '$NF == "_start" { print $1 }' <<<"$symbols")
    end=$(awk '$NF == "StartIs386" { print $1 }' <<<"$symbols")
    if [ -n "$end" ]; then
        span=$("$objdump" -d -m i8086 --insn-width=16 --start-address=0x$start \
            --stop-address=0x$end "$file")
        bad=$(echo "$span" | awk -F'\t' 'NF >= 3 {
                n = split($2, byte, / +/)
                for (i = 1; i <= n && byte[i] ~ /^(26|2e|36|3e|f0|f2|f3)$/; ++i) {}
                if (byte[i] ~ /^(0f|6[0-9a-f]|c[01]|c[89])$/) print "    " $0
            }')
        if [ -n "$bad" ]; then
            echo "CheckProgram: FAILED: $file's CPU test holds instructions an 8086 cannot run:"
            echo "$bad" | head -20
            exit 1
        fi
        echo "CheckProgram: $file: 8086 instructions only up to StartIs386"
    fi
    ;;
stack)
    stack=$2
    margin=$3
    shift 3
    cat "$@" | awk -v stack="$stack" -v margin="$margin" '
        function title(line) { match(line, /title: "[^"]*"/); return substr(line, RSTART + 8, RLENGTH - 9) }
        /^node:/ {
            t = title($0)
            if (match($0, /\\n[0-9]+ bytes/)) {
                n = substr($0, RSTART + 2, RLENGTH - 8) + 0
                if (!(t in self) || n > self[t]) self[t] = n
                # A "dynamic" frame without "bounded" has no fixed size.
                if ($0 ~ /bytes \(dynamic\)/) unbounded[t] = 1
            }
        }
        /^edge:/ {
            match($0, /sourcename: "[^"]*"/); s = substr($0, RSTART + 13, RLENGTH - 14)
            match($0, /targetname: "[^"]*"/); d = substr($0, RSTART + 13, RLENGTH - 14)
            key = s SUBSEP d
            if (!(key in seen)) { seen[key] = 1; calls[s] = calls[s] " " d }
        }
        # The deepest chain from f; indirect calls cost `indirect`. A cycle
        # (recursion) has no bound and fails the check.
        function depth(f,    best, n, i, c, cs, d) {
            if (f == "__indirect_call") { usesIndirect = 1; return indirect }
            if (f in done) return done[f]
            if (f in active) { recursion = recursion " " f; return 0 }
            active[f] = 1
            best = 0
            n = split(calls[f], cs, " ")
            for (i = 1; i <= n; ++i) { d = depth(cs[i]); if (d > best) best = d }
            delete active[f]
            done[f] = self[f] + best
            return done[f]
        }
        END {
            # An indirect call reaches a platform method or a callback: the
            # deepest chain of any function that makes no indirect call itself.
            indirect = 0
            for (f in self) {
                usesIndirect = 0
                split("", done)
                d = depth(f)
                if (!usesIndirect && d > indirect) indirect = d
            }
            split("", done)
            deepest = depth("DosMain")
            need = deepest + margin
            printf "CheckProgram: deepest chain from DosMain %d bytes (an indirect call counted as %d), stack %d bytes, margin %d: headroom %d bytes\n",
                deepest, indirect, stack, margin, stack - deepest
            for (f in unbounded) { print "CheckProgram: FAILED: " f " has a frame of no fixed size"; bad = 1 }
            if (recursion != "") { print "CheckProgram: FAILED: recursion has no stack bound:" recursion; bad = 1 }
            if (!("DosMain" in self)) { print "CheckProgram: FAILED: no call graph for DosMain"; bad = 1 }
            if (need > stack) { print "CheckProgram: FAILED: the stack is " need - stack " bytes short"; bad = 1 }
            exit bad
        }'
    ;;
*)
    echo "usage: CheckProgram.sh instructions OBJDUMP FILE | stack STACK_BYTES MARGIN FILES..." >&2
    exit 2
    ;;
esac
