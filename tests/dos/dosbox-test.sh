#!/usr/bin/env bash
# The shipped ZANDREX.EXE on DOS: DOSBox (an S3 SVGA with VESA, XMS, a mouse
# driver, a 486's speed, unless a case says otherwise) under Xvfb, driven
# with real X key presses and mouse input, its own screenshots (Ctrl+F5)
# compared with the headless runner's shots of the same steps.
#
#   dosbox-test.sh CASE ZANDREX_PLAY ZANDREX_EXE SCRDUMP_COM SOURCE_DIR [STEPS]
#
# ZANDREX_EXE may be another issue's file, with ZANDREX_PLAY of its tree: the
# case `other-issue` runs it under its own name and takes its steps from the
# file STEPS (one a line, as `sequence` prints them; # starts a comment).
#
# CASE names a row of the table below (`cases`): the DOSBox machine and its
# memory, the current drive C: (or A:) and what it holds, the DOS lines run
# before and after the program, the program line, the runner's options that
# give the same PC, and the steps (sequences of the function `sequence`).
# The test's own .COM helpers (SCRDUMP, MOUSEVEC, VECTORS) lie next to
# SCRDUMP_COM and are run from D:, a folder of results, so that the current
# drive holds only what the program and the case put there.
#
# Every case ends in text mode: autoexec runs the program, writes its exit
# code's verdict (zero or nonzero) to D:\EXITCODE.TXT, runs the case's
# after line on D:, and runs SCRDUMP.COM, which dumps the text screen to
# D:\SCREEN.BIN and waits for a key; the dump's text, a capture of it and
# the exit code are checked, then DOSBox must close by itself. Last, the
# files on the current drive, but for the program and a filler, must be the
# runner's files after the same steps, byte for byte: its saves, an earlier
# save kept, nothing else (no CIKK_0nn.$$$ or .BAK left).
#
# Nothing waits for a guessed time. After each input the test takes DOSBox
# captures until one equals the runner's shot of that step (in graphics mode
# pixel for pixel, the colours resolved through each file's palette; in text
# mode cell by cell, since DOSBox draws its own VGA font: see
# text-screen.py), and fails when none does within ZX_DOSBOX_STATE_SECONDS
# (30). Keys wait in the BIOS buffer, so only the moment of a capture
# depends on timing. A click is held until a capture shows the pressed
# cursor. DOSBox and Xvfb are stopped by their process ids.
set -euo pipefail

# The cases. Columns:
#   machine   DOSBox's machine= (svga_s3 has VESA; et4000, paradise and
#             vgaonly have none)
#   MB        DOSBox's memsize=, in MB (1: too little XMS for the screen)
#   drive     the current drive: `folder` (a host folder as C:), `cd-rom` (the
#             folder as a CD-ROM drive C:, which DOS cannot write to: DOSBox
#             0.74's mount has no read-only switch), `floppy FREE` (a 1.44 MB
#             FAT12 image as A:), `disk FREE` (a 4 MB FAT12 hard-disk image
#             as C:); an image is filled up to FREE bytes free, less than a
#             save needs. DOSBox's `mount -freesize` is not enforced, so only
#             an image fills up; and FREE is at least one cluster, since
#             DOSBox 0.74 writes a file that gets no cluster at all through
#             cluster 0, past the image's end, and reports every byte written
#   files     what the drive holds: `exe` the issue file (ZANDREX.EXE); `renamed` it as
#             READER.EXE; `in-mag` only in MAG\; `cut` cut before the main
#             picture; `noise` every picture noise; `earlier` also an earlier
#             CIKK_003.ZX1 (the article the save steps open), whose bytes
#             differ from the new save's, so that a save over it shows
#   before    a DOS line before the program; after: one after it, on D:
#   program   the program line; `*` the issue file's own name
#   runner    the options that give zandrex-play the same PC
# The steps: see `sequence`; `file` the file STEPS.
cases='
case           | machine       | MB | drive      | files       | before            | program     | after         | runner              | steps
session        | svga_s3       | 16 | folder     | exe         | -                 | ZANDREX.EXE | -             | -                   | start save mouse-exit
no-file        | svga_s3       | 16 | folder     | renamed     | VER SET 2 11      | READER.EXE  | -             | -                   | fatal
cut-short      | svga_s3       | 16 | folder     | cut         | -                 | ZANDREX.EXE | -             | -                   | fatal
noise-pictures | svga_s3       | 16 | folder     | noise       | -                 | ZANDREX.EXE | -             | -                   | start farewells
little-xms     | svga_s3       | 1  | folder     | exe         | -                 | ZANDREX.EXE | -             | --fail-xms-alloc    | title-fatal
mouse-null     | svga_s3       | 16 | folder     | exe         | D:\MOUSEVEC.COM N | ZANDREX.EXE | -             | --mouse-vector null | fatal
mouse-iret     | svga_s3       | 16 | folder     | exe         | D:\MOUSEVEC.COM I | ZANDREX.EXE | -             | --mouse-vector iret | fatal
other-folder   | svga_s3       | 16 | folder     | in-mag      | -                 | MAG\ZANDREX | -             | -                   | start save farewells
path           | svga_s3       | 16 | folder     | in-mag      | PATH C:\MAG       | ZANDREX     | -             | -                   | start save farewells
read-only      | svga_s3       | 16 | cd-rom     | exe         | -                 | ZANDREX     | -             | --fail-create       | start save farewells
full-floppy    | svga_s3       | 16 | floppy 512 | exe earlier | -                 | ZANDREX     | -             | --short-write 512   | start save farewells
full-disk      | svga_s3       | 16 | disk 2048  | exe earlier | -                 | ZANDREX     | -             | --short-write 2048  | start save farewells
et4000         | svga_et4000   | 16 | folder     | exe         | -                 | ZANDREX.EXE | -             | --no-vesa           | start-fatal
paradise       | svga_paradise | 16 | folder     | exe         | -                 | ZANDREX.EXE | -             | --no-vesa           | start-fatal
vgaonly        | vgaonly       | 16 | folder     | exe         | -                 | ZANDREX.EXE | -             | --no-vesa           | start-fatal
vectors        | svga_s3       | 16 | folder     | exe         | D:\VECTORS.COM R  | ZANDREX     | VECTORS.COM P | -                   | start farewells vectors
ctrl-break     | svga_s3       | 16 | folder     | exe         | D:\VECTORS.COM B  | ZANDREX     | VECTORS.COM P | -                   | start ctrl-c save farewells vectors
other-issue    | svga_s3       | 16 | folder     | exe         | -                 | *           | -             | -                   | file
'

# The steps of each sequence, one a line: key NAME | shot NAME | grab |
# mouse X Y | press | release | saved | end NAME (the closing or fatal text
# screen as NAME, and the exit) | vectors (VECTORS.TXT's three pairs equal).
sequence() {  # NAME
    case "$1" in
    # The start screen, the title, the contents; the pointer grabbed.
    start) printf '%s\n' "shot start" "key Space" "shot title" "grab" "key Space" "shot contents" ;;
    # An article opened, its next page, saved, the contents again.
    save) printf '%s\n' "key Down" "key Down" "shot contents-moved" "key Enter" "shot article" \
        "key Down" "shot article-next" "key S" "saved" "key Esc" "shot contents-again" ;;
    # Esc from the contents, both farewell pictures, the closing text.
    farewells) printf '%s\n' "key Esc" "shot farewell1" "key Space" "shot farewell2" "key Space" \
        "end closing" ;;
    # EXIT clicked with the mouse, then the farewells.
    mouse-exit) printf '%s\n' "mouse 30 459" "shot exit-pointed" "press" "shot exit-pressed" \
        "release" "shot farewell1" "key Space" "shot farewell2" "key Space" "end closing" ;;
    # Ctrl+C on the contents: nothing happens, and the next screens are the
    # runner's still. DOSBox 0.74 cannot be sent a Ctrl+Break: its keyboard
    # gives Ctrl+Pause as Pause (the BIOS's pause loop) and Scroll Lock
    # without the E0 prefix, and its BIOS's break flag stays clear.
    ctrl-c) printf '%s\n' "key CtrlC" "shot contents" ;;
    fatal) echo "end fatal" ;;
    file) grep -v '^[[:space:]]*#' "$steps_file" ;;
    start-fatal) printf '%s\n' "shot start" "key Space" "end fatal" ;;
    title-fatal) printf '%s\n' "shot start" "key Space" "shot title" "key Space" "end fatal" ;;
    # The INT 23h and 24h vectors as the program ended equal those before.
    vectors) echo "vectors" ;;

    *) return 1 ;;
    esac
}

usage="usage: dosbox-test.sh CASE ZANDREX_PLAY ZANDREX_EXE SCRDUMP_COM SOURCE_DIR [STEPS] (CASE: $(echo "$cases" | awk -F' *[|] *' 'NR > 2 { printf "%s%s", sep, $1; sep = "|" }'))"
[ $# -eq 5 ] || [ $# -eq 6 ] || { echo "$usage" >&2; exit 2; }
case_name=$1
play=$(realpath "$2")
exe=$(realpath "$3")
exe_name=$(basename "$exe")
steps_file=${6:-/dev/null}
scrdump=$(realpath "$4")
helpers=$(dirname "$scrdump")
source_dir=$(realpath "$5")
here=$(dirname "$(realpath "$0")")
state_seconds=${ZX_DOSBOX_STATE_SECONDS:-30}

row=$(echo "$cases" | awk -F' *[|] *' -v name="$case_name" 'NR > 2 && $1 == name')
[ -n "$row" ] || { echo "$usage" >&2; exit 2; }
IFS='|' read -r _ machine memsize drive files before program after runner step_names <<<"$row"
trim() { echo "$1" | sed 's/^ *//; s/ *$//; s/^-$//'; }
machine=$(trim "$machine")
memsize=$(trim "$memsize")
drive=$(trim "$drive")
files=$(trim "$files")
before=$(trim "$before")
program=$(trim "$program")
[ "$program" != '*' ] || program=$exe_name
after=$(trim "$after")
read -r -a play_options <<<"$(trim "$runner")"
steps=""
for name in $step_names; do
    steps+="$(sequence "$name")"$'\n'
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-dosbox.XXXXXX")
xvfb_pid=""
dosbox_pid=""
failed=0
cleanup() {
    if [ -n "$dosbox_pid" ] && kill -0 "$dosbox_pid" 2>/dev/null; then kill "$dosbox_pid"; fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid"; fi
    wait 2>/dev/null || true
    if [ "$failed" = 1 ]; then
        echo "dosbox test: captures, shots and logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'failed=1; echo "dosbox test FAILED at line $LINENO: $BASH_COMMAND"' ERR

fail() {
    failed=1
    echo "dosbox test ($case_name) FAILED: $*"
    [ -f "$work/dosbox.log" ] && grep -v '^XGetInputFocus' "$work/dosbox.log" | tail -5 | sed 's/^/  dosbox: /'
    exit 1
}

# The layout numbers the damaged files need, from the headers the packer
# generated beside the issue file (build/issue/ZANDREX.EXE, build/generated).
generated=$(dirname "$(dirname "$exe")")/generated
data_area_base=$(sed -n 's/.*std::uint16_t DataAreaBase = \([0-9]*\);.*/\1/p' "$generated/DataAreaBase.h")
layout() { sed -n "s/.*std::uint32_t $1 = \\(0x[0-9A-Fa-f]*\\|[0-9]*\\);.*/\\1/p" "$generated/IssueLayout.h"; }
mouse_constant() { sed -n "s/.*std::uint16_t $1 = \\([0-9]*\\);.*/\\1/p" "$source_dir/src/pointer/Mouse.h"; }
mouse_min_x=$(mouse_constant MouseMinX)
mouse_min_y=$(mouse_constant MouseMinY)
mouse_max_x=$(mouse_constant MouseMaxX)
mouse_max_y=$(mouse_constant MouseMaxY)
[ -n "$data_area_base" ] && [ -n "$mouse_min_x" ] && [ -n "$mouse_min_y" ] &&
    [ -n "$mouse_max_x" ] && [ -n "$mouse_max_y" ] || fail "cannot read the layout from $source_dir"

# The drive's files: the same in the runner's folder (ref) and in the
# folder the drive is made of (run); out is D:.
mkdir -p "$work/ref" "$work/run" "$work/out" "$work/shots" "$work/captures"
play_issue=()
own_files=("$exe_name")  # the case's own files on the drive, not compared
for part in $files; do
    case "$part" in
    exe) cp "$exe" "$work/run/$exe_name" ;;
    renamed)
        cp "$exe" "$work/run/READER.EXE"
        own_files+=(READER.EXE)
        # From DOS 3 on the program opens itself by its own path under any
        # name; DOS 2 gives no path, so there it looks for ZANDREX.EXE in the
        # folder. The runner needs an issue to hand the program; an empty one
        # is the nearest to none, and the program says the same of both.
        : >"$work/empty-issue"
        play_issue=(--issue "$work/empty-issue")
        ;;
    in-mag)
        mkdir "$work/run/MAG"
        cp "$exe" "$work/run/MAG/ZANDREX.EXE"
        ;;
    cut) head -c $((data_area_base + $(layout MainPictureOffset))) "$exe" >"$work/run/ZANDREX.EXE" ;;
    noise)
        cp "$exe" "$work/run/ZANDREX.EXE"
        python3 - "$work/run/ZANDREX.EXE" "$data_area_base" $(($(layout ArticleBlobOffset))) <<'PY'
import random, sys
path, base, length = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = bytearray(open(path, "rb").read())
noise = random.Random(1)
data[base:base + length] = bytes(noise.getrandbits(8) for _ in range(length))
open(path, "wb").write(data)
PY
        ;;
    earlier)
        for _ in $(seq 1 100); do printf 'CIKK_003, saved by an earlier run\r\n'; done >"$work/run/CIKK_003.ZX1"
        cp "$work/run/CIKK_003.ZX1" "$work/ref/CIKK_003.ZX1"
        ;;
    *) fail "unknown files \"$part\" in the table" ;;
    esac
done
if [ -f "$work/run/$exe_name" ]; then
    cp "$work/run/$exe_name" "$work/ref/$exe_name"
elif [ -f "$work/run/MAG/ZANDREX.EXE" ]; then
    cp "$work/run/MAG/ZANDREX.EXE" "$work/ref/ZANDREX.EXE"
fi
cp "$scrdump" "$work/out/SCRDUMP.COM"
for helper in MOUSEVEC.COM VECTORS.COM; do
    cp "$helpers/$helper" "$work/out/$helper"
done

# The current drive made of the run folder, as autoexec mounts it.
export MTOOLS_SKIP_CHECK=1
image=""
image_filler=FILLER.BIN
own_files+=("$image_filler")
# Copies the run folder into the FAT image $1 (at offset $2 bytes) and fills
# it up to $3 bytes free.
fill_image() {  # IMAGE OFFSET FREE
    local at="$1@@$2" free
    (cd "$work/run" && mcopy -s -i "$at" -- * ::) || fail "cannot copy the drive's files into $1"
    free=$(mdir -i "$at" :: | sed -n 's/ *\([0-9 ]*\) bytes free.*/\1/p' | tr -d ' ')
    [ "$free" -ge "$3" ] || fail "the image has only $free bytes free"
    head -c $((free - $3)) /dev/zero >"$work/$image_filler"
    mcopy -i "$at" "$work/$image_filler" ::/"$image_filler" || fail "cannot fill $1"
    free=$(mdir -i "$at" :: | sed -n 's/ *\([0-9 ]*\) bytes free.*/\1/p' | tr -d ' ')
    [ "$free" = "$3" ] || fail "the filled image has $free bytes free, not $3"
}
read -r drive_kind drive_free <<<"$drive"
letter=C
image_offset=0
case "$drive_kind" in
folder) mount_line="mount c \"$work/run\" >NUL" ;;
cd-rom) mount_line="mount c \"$work/run\" -t cdrom >NUL" ;;
floppy)
    image=$work/floppy.img
    letter=A
    mformat -C -f 1440 -i "$image" :: || fail "mformat could not make the floppy image"
    fill_image "$image" 0 "$drive_free"
    mount_line="imgmount a \"$image\" -t floppy >NUL"
    ;;
disk)
    # 8 cylinders of 16 heads and 63 sectors; one FAT12 partition from
    # sector 63 on, of 1 KB clusters.
    image=$work/disk.img
    image_offset=$((63 * 512))
    head -c $((8 * 16 * 63 * 512)) /dev/zero >"$image"
    python3 - "$image" <<'PY'
import struct, sys
entry = bytes([0x00, 1, 1, 0, 0x01, 15, 63, 7]) + struct.pack("<II", 63, 8 * 16 * 63 - 63)
with open(sys.argv[1], "r+b") as disk:
    disk.seek(0x1BE)
    disk.write(entry)
    disk.seek(0x1FE)
    disk.write(b"\x55\xAA")
PY
    mkfs.fat -F 12 -s 2 -h 63 --offset 63 "$image" $(((8 * 16 * 63 - 63) / 2)) >/dev/null ||
        fail "mkfs.fat could not make the disk image"
    fill_image "$image" "$image_offset" "$drive_free"
    mount_line="imgmount c \"$image\" -t hdd -size 512,63,16,8 >NUL"
    ;;
*) fail "unknown drive \"$drive\" in the table" ;;
esac

# The runner's shots of the same steps.
bash "$here/runner-script.sh" "$work/ref" <<<"$steps" >"$work/ref/script.play"
(cd "$work/ref" && "$play" "${play_issue[@]}" "${play_options[@]}" script.play >"$work/ref/play.log" 2>&1) || fail "zandrex-play: $(tail -3 "$work/ref/play.log")"
grep -qx 'exit code 0' "$work/ref/play.log" || fail "zandrex-play did not end with exit code 0: $(tail -3 "$work/ref/play.log")"
if grep -q '^left over' "$work/ref/play.log"; then fail "zandrex-play left input over: $(grep '^left over' "$work/ref/play.log")"; fi

source "$source_dir/tests/support/xvfb.sh"
start_xvfb 1024x768 || fail "no Xvfb could start"

autoexec=("mount d \"$work/out\" >NUL" "$mount_line" "$letter:" cls)
[ -z "$before" ] || autoexec+=("$before")
autoexec+=("$program"
    "if errorlevel 1 echo nonzero>D:\EXITCODE.TXT"
    "if not errorlevel 1 echo zero>D:\EXITCODE.TXT"
    D:)
[ -z "$after" ] || autoexec+=("$after")
autoexec+=(SCRDUMP.COM)
bash "$here/dosbox-config.sh" "$work/dosbox.conf" - "$work/captures" "${autoexec[@]}"
sed -i "s/^memsize=.*/memsize=$memsize/; s/^machine=.*/machine=$machine/" "$work/dosbox.conf"
SDL_VIDEODRIVER=x11 dosbox -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1 &
dosbox_pid=$!
window=$(timeout 20 xdotool search --sync --class dosbox | head -1) || fail "no DOSBox window appeared"

alive() { kill -0 "$dosbox_pid" 2>/dev/null; }
xkey() { xdotool key --window "$window" "$@" 2>/dev/null || fail "key $* not delivered (DOSBox gone?)"; }

# One Ctrl+F5 capture as $work/got.png; false when none came within 5 s.
capture() {
    rm -f "$work/captures/"*.png "$work/got.png"
    xkey ctrl+F5
    local file size previous=-1
    for _ in $(seq 1 250); do
        file=$(find "$work/captures" -name '*.png' | head -1)
        if [ -n "$file" ]; then
            size=$(stat -c %s "$file")
            if [ "$size" = "$previous" ] && identify "$file" >/dev/null 2>&1; then
                mv "$file" "$work/got.png"
                return 0
            fi
            previous=$size
        fi
        sleep 0.02
    done
    return 1
}

# Zero when $work/got.png shows the reference screen; else prints why.
same_screen() {  # REFERENCE.png
    local size want
    size=$(identify -format '%wx%h' "$work/got.png")
    want=$(identify -format '%wx%h' "$1")
    if [ "$size" != "$want" ] && [ "$size $want" != "720x400 640x400" ]; then
        echo "a $size screen"
        return 1
    fi
    if [ "$want" = 640x400 ]; then
        convert "$work/got.png" -depth 8 "rgb:$work/got.rgb"
        convert "$1" -depth 8 "rgb:$work/want.rgb"
        python3 "$here/text-screen.py" cells "$work/got.rgb" "$work/want.rgb"
    else
        local differing
        differing=$(compare -metric AE "$work/got.png" "$1" null: 2>&1 || true)
        [ "$differing" = 0 ] || { echo "$differing pixels differ"; return 1; }
    fi
}

# Captures until one equals the runner's shot NAME.
wait_screen() {  # NAME
    local deadline=$((SECONDS + state_seconds)) why=""
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "DOSBox ended before showing $1"
        if capture; then
            if why=$(same_screen "$work/ref/$1.png"); then
                mv "$work/got.png" "$work/shots/$1.png"
                echo "dosbox test: $1 equals the runner's"
                return 0
            fi
            cp "$work/got.png" "$work/shots/$1-last.png"
        fi
        sleep 0.05
    done
    fail "$1 never equalled the runner's shot in $state_seconds s (the last capture, $work/shots/$1-last.png: $why)"
}

# DOSBox's mouse, grabbed, moves 1 pixel across for each unit of X
# relative motion and 1 pixel down for 2 units. SDL keeps the grabbed X
# pointer away from the window's edges: within 8 pixels of one it warps the
# pointer back to the window's centre and drops motion that arrives
# meanwhile, so long moves lose a few units (tried: 920 units down from the
# top edge landed 2 pixels short, also when waiting out each warp). A move
# therefore goes far past the nearer edge of the driver's range on each axis
# in big moves, each waited for until SDL has re-centred the pointer, so
# that the driver stops the cursor at the edge, and comes back in a few
# steps of at most 20 units that stay clear of the window's edges. Coming
# back from the bottom edge the driver lands one pixel higher than the units
# say (seen every time: 470, 20 units up, 459), which the move allows for.
window_centre=""
pointer() {  # the output of xdotool getmouselocation --shell: "X Y"
    echo "$1" | awk -F= '$1 == "X" || $1 == "Y" { printf "%s%s", sep, $2; sep = " " }'
}
far_past() {  # SIGN_X SIGN_Y
    local at deadline
    for _ in 1 2 3 4 5 6; do
        at=$(pointer "$(xdotool mousemove_relative -- $(($1 * 700)) $(($2 * 700)) getmouselocation --shell)")
        deadline=$((SECONDS + 5))
        until [ "$at" = "$window_centre" ]; do
            [ $SECONDS -lt $deadline ] || fail "SDL did not re-centre the grabbed pointer (at $at, the centre $window_centre)"
            sleep 0.01
            at=$(pointer "$(xdotool getmouselocation --shell)")
        done
    done
}
steps_of() {  # DX DY in units, in steps of at most 20
    local dx=$1 dy=$2 sx sy
    [ "${dx#-}" -le 200 ] && [ "${dy#-}" -le 200 ] || fail "a move of $dx $dy would reach the window's edges"
    while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
        sx=$((dx > 20 ? 20 : dx < -20 ? -20 : dx))
        sy=$((dy > 20 ? 20 : dy < -20 ? -20 : dy))
        xdotool mousemove_relative -- "$sx" "$sy"
        dx=$((dx - sx))
        dy=$((dy - sy))
    done
}
move_to() {  # X Y within the panel's ranges
    local x=$1 y=$2 sign_x=-1 sign_y=-1 back_x back_y
    back_x=$((x - mouse_min_x))
    back_y=$((2 * (y - mouse_min_y)))
    if [ $((mouse_max_x - x)) -lt "$back_x" ]; then sign_x=1; back_x=$((x - mouse_max_x)); fi
    if [ $((2 * (mouse_max_y - y))) -lt "$back_y" ]; then
        sign_y=1
        back_y=$((2 * (y + 1 - mouse_max_y)))
    fi
    far_past "$sign_x" "$sign_y"
    steps_of "$back_x" "$back_y"
}

wait_file() {  # DESCRIPTION COMMAND...: polls COMMAND until it succeeds
    local what=$1 deadline=$((SECONDS + state_seconds))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$what did not happen in $state_seconds s"
        sleep 0.05
    done
}
saved_like_runner() {
    local file
    for file in "$work/ref"/CIKK_*.ZX1; do
        cmp -s "$file" "$work/run/$(basename "$file")" || return 1
    done
}

while read -r command a b; do
    case "$command" in
    key)
        case "$a" in
        Space) a=space ;; Enter) a=Return ;; Esc) a=Escape ;; S) a=s ;;
        CtrlC) a=ctrl+c ;;
        esac
        xkey "$a"
        ;;
    shot) wait_screen "$a" ;;
    grab)
        # The first click into the window grabs the pointer (autolock).
        xdotool mousemove --window "$window" 320 240 click 1
        window_centre=$(pointer "$(xdotool getmouselocation --shell)")
        far_past -1 -1
        ;;
    mouse) move_to "$a" "$b" ;;
    press) xdotool mousedown 1 ;;
    release) xdotool mouseup 1 ;;
    saved)
        # An image is read once DOSBox has let go of it, at the end; a save
        # the runner did not make is seen missing there too.
        [ -z "$image" ] && ls "$work/ref"/CIKK_*.ZX1 >/dev/null 2>&1 || continue
        wait_file "the save of $(cd "$work/ref" && ls CIKK_*.ZX1)" saved_like_runner
        echo "dosbox test: $(cd "$work/ref" && ls CIKK_*.ZX1) saved, equal to the runner's"
        ;;
    end)
        wait_file "the end of the program (SCREEN.BIN)" test -s "$work/out/SCREEN.BIN"
        python3 "$here/text-screen.py" dump "$work/out/SCREEN.BIN" "$work/ref/$a.txt" ||
            fail "the text screen at the end differs from the runner's"
        wait_screen "$a"
        [ "$(tr -d '\r\n ' <"$work/out/EXITCODE.TXT")" = zero ] ||
            fail "the exit code was not 0 (EXITCODE.TXT: $(cat "$work/out/EXITCODE.TXT"))"
        echo "dosbox test: exit code 0"
        # DOSBox may close before xdotool has sent the key's release.
        xdotool key --window "$window" space 2>/dev/null || true
        wait_file "DOSBox's closing after the program" eval '! alive'
        echo "dosbox test: DOSBox closed"
        ;;
    vectors)
        [ -f "$work/out/VECTORS.TXT" ] || fail "VECTORS.COM wrote no VECTORS.TXT"
        read -r -a pairs < <(tr -d '\r' <"$work/out/VECTORS.TXT")
        [ "${pairs[4]}" != none ] || fail "VECTORS.COM saw no program end: ${pairs[*]}"
        [ "${pairs[1]} ${pairs[2]}" = "${pairs[4]} ${pairs[5]}" ] &&
            [ "${pairs[1]} ${pairs[2]}" = "${pairs[7]} ${pairs[8]}" ] ||
            fail "the INT 23h and 24h vectors changed: $(tr -d '\r' <"$work/out/VECTORS.TXT")"
        echo "dosbox test: INT 23h and 24h as before when the program ended ($(tr -d '\r' <"$work/out/VECTORS.TXT"))"
        ;;
    esac
done <<<"$steps"

# What the drive holds at the end, but for the case's own files, against
# what the runner's folder holds: its saves, byte for byte, and nothing else.
mkdir "$work/drive"
if [ -n "$image" ]; then
    mcopy -s -n -i "$image@@$image_offset" '::*' "$work/drive/" ||
        fail "cannot read the files back from the image"
else
    cp -r "$work/run/." "$work/drive/"
fi
for own in "${own_files[@]}"; do
    find "$work/drive" -name "$own" -delete
done
find "$work/drive" -mindepth 1 -type d -empty -delete
listing() { (cd "$1" && find . -maxdepth "$2" -type f -name "$3" -printf '%P\n' | sort | tr '\n' ' '); }
held=$(listing "$work/drive" 9 '*')
[ "$held" = "$(listing "$work/ref" 1 'CIKK_*')" ] ||
    fail "the drive holds ${held:-nothing }where the runner's folder holds $(listing "$work/ref" 1 'CIKK_*')"
for file in $held; do
    cmp -s "$work/drive/$file" "$work/ref/$file" || fail "$file differs from the runner's"
done
echo "dosbox test: the drive holds what the runner's folder holds: ${held:-nothing}"
echo "dosbox test ($case_name): passed"
