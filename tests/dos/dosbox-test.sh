#!/usr/bin/env bash
# The shipped ZANDREX.EXE on DOS: DOSBox (an S3 SVGA with VESA, XMS, a mouse
# driver, a 486's speed) under Xvfb, driven with real X key presses and
# mouse input, its own screenshots (Ctrl+F5) compared with the headless
# runner's shots of the same steps.
#
#   dosbox-test.sh CASE ZANDREX_PLAY ZANDREX_EXE SCRDUMP_COM SOURCE_DIR
#
# CASE is one of
#   session         the start screen, the title, the contents with the
#                   highlight moved, an article, its next page, a save, the
#                   contents again, EXIT clicked with the mouse, both
#                   farewell pictures, the closing text
#   no-file         the program started under another name on DOS 2 (which
#                   gives no program path), so that it finds no ZANDREX.EXE:
#                   its fatal message
#   cut-short       the file cut before the main picture: its fatal message
#   noise-pictures  every picture noise: the session to the closing text
#   little-xms      a PC of 1 MB, so that the XMS driver has too little
#                   free for the screen's block: the start screen, the
#                   title, then its fatal message
#   mouse-null      no mouse driver, the interrupt 33h vector at 0000:0000
#                   (MOUSEVEC.COM, next to SCRDUMP.COM, sets it): its message
#   mouse-iret      no mouse driver, the vector at an IRET: its message
#   other-folder    ZANDREX.EXE in C:\MAG only, started as MAG\ZANDREX from
#                   C:\: it finds its own file by its path; the start screen,
#                   the title, an article saved into C:\ (the current folder)
#
# Every case ends in text mode: autoexec runs the program, writes its exit
# code's verdict (zero or nonzero) to EXITCODE.TXT, and runs SCRDUMP.COM,
# which dumps the text screen to SCREEN.BIN and waits for a key; the dump's
# text, a capture of it and the exit code are checked, then DOSBox must
# close by itself.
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

usage="usage: dosbox-test.sh session|no-file|cut-short|noise-pictures|little-xms|mouse-null|mouse-iret|other-folder ZANDREX_PLAY ZANDREX_EXE SCRDUMP_COM SOURCE_DIR"
[ $# -eq 5 ] || { echo "$usage" >&2; exit 2; }
case_name=$1
play=$(realpath "$2")
exe=$(realpath "$3")
scrdump=$(realpath "$4")
source_dir=$(realpath "$5")
here=$(dirname "$(realpath "$0")")
state_seconds=${ZX_DOSBOX_STATE_SECONDS:-30}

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

# The layout numbers the damaged files need, from the sources.
data_area_base=$(awk '$1 == "data-area-base" { print $2 }' "$source_dir/issue/manifest.txt")
layout() { sed -n "s/.*std::uint32_t $1 = \\(0x[0-9A-Fa-f]*\\|[0-9]*\\);.*/\\1/p" "$source_dir/src/data/DataAreaLayout.h"; }
mouse_constant() { sed -n "s/.*std::uint16_t $1 = \\([0-9]*\\);.*/\\1/p" "$source_dir/src/pointer/Mouse.h"; }
mouse_min_x=$(mouse_constant MouseMinX)
mouse_min_y=$(mouse_constant MouseMinY)
mouse_max_x=$(mouse_constant MouseMaxX)
mouse_max_y=$(mouse_constant MouseMaxY)
[ -n "$data_area_base" ] && [ -n "$mouse_min_x" ] && [ -n "$mouse_min_y" ] &&
    [ -n "$mouse_max_x" ] && [ -n "$mouse_max_y" ] || fail "cannot read the layout from $source_dir"

# Each case: the issue file in both folders, the program's name, the steps.
# Steps: key NAME | shot NAME | grab | mouse X Y | press | release | saved |
# end NAME (the closing text screen as NAME, and the exit).
mkdir -p "$work/ref" "$work/run" "$work/shots" "$work/captures"
program=ZANDREX.EXE
play_issue=()
before=rem
play_options=()
memsize=16
# From the start screen to an article saved and the contents back.
to_the_save="shot start
key Space
shot title
grab
key Space
shot contents
key Down
key Down
shot contents-moved
key Enter
shot article
key Down
shot article-next
key S
saved
key Esc
shot contents-again"
# From the contents, Esc, through both farewell pictures to the closing text.
from_the_contents="key Esc
shot farewell1
key Space
shot farewell2
key Space
end closing"
case "$case_name" in
session)
    cp "$exe" "$work/ref/ZANDREX.EXE"
    steps="$to_the_save
mouse 30 459
shot exit-pointed
press
shot exit-pressed
release
shot farewell1
key Space
shot farewell2
key Space
end closing"
    ;;
no-file)
    program=READER.EXE
    cp "$exe" "$work/run/READER.EXE"
    # From DOS 3 on the program opens itself by its own path under any name;
    # DOS 2 gives no path, so there it looks for ZANDREX.EXE in the folder.
    before="VER SET 2 11"
    # The runner needs an issue to hand the program; an empty one is the
    # nearest to none, and the program says the same of both.
    : >"$work/empty-issue"
    play_issue=(--issue "$work/empty-issue")
    steps="end fatal"
    ;;
cut-short)
    head -c $((data_area_base + $(layout MainPictureOffset))) "$exe" >"$work/ref/ZANDREX.EXE"
    steps="end fatal"
    ;;
noise-pictures)
    cp "$exe" "$work/ref/ZANDREX.EXE"
    python3 - "$work/ref/ZANDREX.EXE" "$data_area_base" $(($(layout ArticleBlobOffset))) <<'PY'
import random, sys
path, base, length = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = bytearray(open(path, "rb").read())
noise = random.Random(1)
data[base:base + length] = bytes(noise.getrandbits(8) for _ in range(length))
open(path, "wb").write(data)
PY
    steps="shot start
key Space
shot title
grab
key Space
shot contents
$from_the_contents"
    ;;
little-xms)
    cp "$exe" "$work/ref/ZANDREX.EXE"
    memsize=1
    play_options=(--fail-xms-alloc)
    steps="shot start
key Space
shot title
key Space
end fatal"
    ;;
mouse-null | mouse-iret)
    cp "$exe" "$work/ref/ZANDREX.EXE"
    cp "$(dirname "$scrdump")/MOUSEVEC.COM" "$work/run/MOUSEVEC.COM"
    vector=${case_name#mouse-}
    play_options=(--mouse-vector "$vector")
    before="MOUSEVEC.COM $([ "$vector" = null ] && echo N || echo I)"
    steps="end fatal"
    ;;
other-folder)
    cp "$exe" "$work/ref/ZANDREX.EXE"
    mkdir "$work/run/MAG"
    cp "$exe" "$work/run/MAG/ZANDREX.EXE"
    program='MAG\ZANDREX'
    steps="$to_the_save
$from_the_contents"
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
if [ -f "$work/ref/ZANDREX.EXE" ] && [ "$case_name" != other-folder ]; then
    cp "$work/ref/ZANDREX.EXE" "$work/run/ZANDREX.EXE"
fi
cp "$scrdump" "$work/run/SCRDUMP.COM"

# The runner's shots of the same steps.
while read -r command a b; do
    case "$command" in
    key) echo "key $a" ;;
    shot) echo "shot $work/ref/$a.png" ;;
    grab) echo "mouse 0 0" ;;
    mouse) echo "mouse $a $b" ;;
    press) echo "press left" ;;
    release) echo "release" ;;
    end) echo "text $work/ref/$a.txt"; echo "shot $work/ref/$a.png" ;;
    esac
done <<<"$steps" >"$work/ref/script.play"
(cd "$work/ref" && "$play" "${play_issue[@]}" "${play_options[@]}" script.play >"$work/ref/play.log" 2>&1) || fail "zandrex-play: $(tail -3 "$work/ref/play.log")"
grep -qx 'exit code 0' "$work/ref/play.log" || fail "zandrex-play did not end with exit code 0: $(tail -3 "$work/ref/play.log")"
if grep -q '^left over' "$work/ref/play.log"; then fail "zandrex-play left input over: $(grep '^left over' "$work/ref/play.log")"; fi

source "$source_dir/tests/support/xvfb.sh"
start_xvfb 1024x768 || fail "no Xvfb could start"

bash "$here/dosbox-config.sh" "$work/dosbox.conf" "$work/run" "$work/captures" \
    "cls" "$before" "$program" \
    "if errorlevel 1 echo nonzero>EXITCODE.TXT" \
    "if not errorlevel 1 echo zero>EXITCODE.TXT" \
    "SCRDUMP.COM"
sed -i "s/^memsize=.*/memsize=$memsize/" "$work/dosbox.conf"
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
    local size
    size=$(identify -format '%wx%h' "$work/got.png")
    if [ "$size" != "$(identify -format '%wx%h' "$1")" ]; then
        echo "a $size screen"
        return 1
    fi
    if [ "$size" = 640x400 ]; then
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
        case "$a" in Space) a=space ;; Enter) a=Return ;; Esc) a=Escape ;; S) a=s ;; esac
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
        ls "$work/ref"/CIKK_*.ZX1 >/dev/null 2>&1 || fail "the runner saved no article"
        wait_file "the save of $(cd "$work/ref" && ls CIKK_*.ZX1)" saved_like_runner
        echo "dosbox test: $(cd "$work/ref" && ls CIKK_*.ZX1) saved, equal to the runner's"
        ;;
    end)
        wait_file "the end of the program (SCREEN.BIN)" test -s "$work/run/SCREEN.BIN"
        python3 "$here/text-screen.py" dump "$work/run/SCREEN.BIN" "$work/ref/$a.txt" ||
            fail "the text screen at the end differs from the runner's"
        wait_screen "$a"
        [ "$(tr -d '\r\n ' <"$work/run/EXITCODE.TXT")" = zero ] ||
            fail "the exit code was not 0 (EXITCODE.TXT: $(cat "$work/run/EXITCODE.TXT"))"
        echo "dosbox test: exit code 0"
        # DOSBox may close before xdotool has sent the key's release.
        xdotool key --window "$window" space 2>/dev/null || true
        wait_file "DOSBox's closing after the program" eval '! alive'
        echo "dosbox test: DOSBox closed"
        ;;
    esac
done <<<"$steps"
if [ "$case_name" = session ]; then
    if [ -n "$(ls "$work/run" | grep -v -e '^ZANDREX.EXE$' -e '^SCRDUMP.COM$' -e '^SCREEN.BIN$' -e '^EXITCODE.TXT$' -e '^CIKK_.*\.ZX1$')" ]; then
        fail "the program left other files: $(ls "$work/run")"
    fi
fi
echo "dosbox test ($case_name): passed"
