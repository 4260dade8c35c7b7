#!/usr/bin/env bash
# The reader's speed on DOS: the probe build (build/dos-probe/ZANDREX.EXE)
# in DOSBox at cycles=fixed 26800 (about a 486), without a window, feeding
# itself its keys (PROBE.KEY). The times are the emulated PC's own, from
# PIT channel 0: from the poll that finds a key to the program's next
# keyboard poll that finds none. Prints the table against the targets and
# fails when one is missed.
#
#   dos-bench.sh PROBE_EXE
set -euo pipefail
probe=$(realpath "${1:?usage: dos-bench.sh PROBE_EXE}")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-dos-bench.XXXXXX")
dosbox_pid=""
cleanup() {
    if [ -n "$dosbox_pid" ] && kill -0 "$dosbox_pid" 2>/dev/null; then kill "$dosbox_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/c" "$work/captures"
cp "$probe" "$work/c/ZANDREX.EXE"
# Space (title), Space (contents), Down, Down (moves), Enter (the third
# article), Down (its second page, a typical one), Esc (the contents), 14
# Downs to the 17th article, Enter, Down (its second page, the issue's
# longest), Esc, Esc (farewells), Space, Space.
printf '3920 3920 5000 5000 1C0D 5000 011B%s 1C0D 5000 011B 011B 3920 3920\r\n' \
    "$(printf ' 5000%.0s' $(seq 14))" >"$work/c/PROBE.KEY"
bash "$here/../tests/dos/dosbox-config.sh" "$work/dosbox.conf" "$work/c" "$work/captures" ZANDREX.EXE
SDL_VIDEODRIVER=dummy dosbox -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1 &
dosbox_pid=$!
for _ in $(seq 1 600); do
    kill -0 "$dosbox_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$dosbox_pid" 2>/dev/null; then
    echo "dos-bench: DOSBox did not end within 60 s"
    exit 1
fi
grep -q '^E ' "$work/c/PROBE.LOG" 2>/dev/null || { echo "dos-bench: the program did not run to its end"; exit 1; }

awk '
    function hex(text,    i, v) { v = 0; for (i = 1; i <= length(text); ++i) v = v * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1; return v }
    function ms(line,    f, d) { split(line, f, " "); d = hex(f[5]) - hex(f[4]); if (d < 0) d += 4294967296; return d / 1193.182 }
    { busy[NR - 1] = ms($0) }
    function info(name, value) { printf "%-40s %9.1f ms %12s   %s\n", name, value, "-", "-" }
    function row(name, value, target) {
        met = value <= target ? "yes" : "NO"
        if (value > target) missed = 1
        printf "%-40s %9.1f ms %9d ms   %s\n", name, value, target, met
    }
    END {
        printf "%-40s %12s %12s   %s\n", "DOS, DOSBox cycles=fixed 26800", "emulated", "target", "met?"
        info("start-up to the start screen", busy[0])
        row("title picture (key to poll)", busy[1], 200)
        info("main screen to the first contents page", busy[2])
        row("start to the first contents page", busy[0] + busy[1] + busy[2], 450)
        row("move of the selection (the slower of 2)", (busy[3] > busy[4] ? busy[3] : busy[4]), 14)
        row("article 3 opened", busy[5], 20)
        row("article 3, page 2 (a typical page)", busy[6], 20)
        row("back to the contents", busy[7], 45)
        info("article 17 opened", busy[22])
        row("article 17, page 2 (the longest page)", busy[23], 30)
        row("first farewell picture", busy[25], 70)
        row("second farewell picture", busy[26], 70)
        exit missed
    }' "$work/c/PROBE.LOG"
