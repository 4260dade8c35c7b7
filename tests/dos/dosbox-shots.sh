#!/usr/bin/env bash
# Runs the built ZANDREX.EXE in DOSBox (an S3 SVGA with VESA, XMS, about a
# 486's speed) under Xvfb and captures four screens with DOSBox's own
# screenshot key: the start screen, the title, the contents and the first
# article's first page. Then compares the title with the headless runner's
# shot of the same step, pixel for pixel.
#
# usage: tests/dos/dosbox-shots.sh BUILD_DIR OUT_DIR
# Needs dosbox, Xvfb, xdotool and ImageMagick (compare). Waits are guesses
# with room to spare; the keys are buffered by the BIOS, so only the moment
# of each capture depends on them. DOSBox and Xvfb are stopped by their
# process ids whatever happens.
set -euo pipefail

build=$(cd "${1:?usage: dosbox-shots.sh BUILD_DIR OUT_DIR}" && pwd)
mkdir -p "${2:?usage: dosbox-shots.sh BUILD_DIR OUT_DIR}"
out=$(cd "$2" && pwd)
display=${ZX_DOSBOX_DISPLAY:-:77}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/c" "$work/captures"
cp "$build/issue/ZANDREX.EXE" "$work/c/"
cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
autolock=true
sensitivity=100
[dosbox]
machine=svga_s3
captures=$work/captures
memsize=16
[render]
scaler=none
aspect=false
[cpu]
core=normal
cycles=fixed 26800
[mixer]
nosound=true
[speaker]
pcspeaker=false
[dos]
xms=true
ems=false
umb=false
[autoexec]
mount c $work/c
c:
ZANDREX.EXE
exit
CONF

Xvfb "$display" -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
SDL_VIDEODRIVER=x11 DISPLAY=$display dosbox -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1 &
dosbox=$!
pids=("$dosbox" "${pids[@]}")
window=
for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --class dosbox 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "dosbox-shots: no DOSBox window"
    cat "$work/dosbox.log"
    exit 1
fi

key() { DISPLAY=$display xdotool key --window "$window" "$@" 2>/dev/null || echo "dosbox-shots: key $* not delivered (DOSBox gone?)"; }
# Ctrl+F5 writes the next captures/zandrex_NNN.png; take it as NAME.png.
shot() {
    local before
    before=$(find "$work/captures" -name '*.png' | wc -l)
    key ctrl+F5
    for _ in $(seq 50); do
        [ "$(find "$work/captures" -name '*.png' | wc -l)" -gt "$before" ] && break
        sleep 0.1
    done
    sleep 0.3
    cp "$(find "$work/captures" -name '*.png' | sort | tail -1)" "$out/$1.png"
    echo "dosbox-shots: $out/$1.png"
}

sleep 3
shot start
key space
sleep 6   # the title picture: 640x480 decoded at about a 486's speed
shot title
key space
sleep 8   # the main screen, its watermark, the snapshot, the contents
shot contents
key Return
sleep 4
shot article
key Escape
sleep 3
key Escape
sleep 5
key space
sleep 4
key space
for _ in $(seq 100); do
    kill -0 "$dosbox" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$dosbox" 2>/dev/null; then
    echo "dosbox-shots: FAILED: the program did not end after the farewell pictures"
    exit 1
fi
echo "dosbox-shots: the program ended after the farewell pictures"

# The headless runner's title, to compare.
(cd "$work/c" && printf 'key Space\nshot title.png\n' | "$build/zandrex-play" - >/dev/null 2>&1 || true)
if [ -f "$work/c/title.png" ]; then
    cp "$work/c/title.png" "$out/title-play.png"
    difference=$(compare -metric AE "$out/title.png" "$out/title-play.png" null: 2>&1 || true)
    echo "dosbox-shots: title, DOSBox against zandrex-play: $difference pixels differ"
    [ "$difference" = "0" ] || exit 1
fi
