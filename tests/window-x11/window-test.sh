#!/usr/bin/env bash
# The reader in a real X window: Xvfb on a free display, zandrex started in
# a copy of the issue folder and driven with real X input (XTEST key
# presses, pointer moves and clicks through xdotool), the window captured
# with ImageMagick's import and compared with the headless runner's shots of
# the same steps. Also measures the CPU use of the idle reader, and checks
# the window's desktop manners: its icon, the title's notices of saves and
# screenshots, the save folder made only at the first save, the exit status
# on a damaged issue and without a display.
#
#   window-test.sh ZANDREX ZANDREX_PLAY ISSUE_DIR ZXICON TITLE_PNG CROP_X CROP_Y CROP_SIDE
set -euo pipefail

zandrex=$(realpath "$1")
play=$(realpath "$2")
issue=$(realpath "$3")
zxicon=$(realpath "$4")
title_png=$(realpath "$5")
icon_crop=("$6" "$7" "$8")
# The most the idle reader may use of one core, in percent, before the test
# calls it spinning.
idle_limit=${ZX_IDLE_CPU_LIMIT:-20}
# How long each idle measurement lasts (ZX_IDLE_SECONDS=10 for the figures
# quoted in the README).
idle_seconds=${ZX_IDLE_SECONDS:-5}
timeout_s=20

work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-window.XXXXXX")
xvfb_pid=""
reader_pid=""
cleanup() {
    if [ -n "$reader_pid" ] && kill -0 "$reader_pid" 2>/dev/null; then kill "$reader_pid"; fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid"; fi
    wait 2>/dev/null || true
    if [ "${failed:-0}" = 1 ]; then
        echo "window test: screenshots and logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
# Any command that fails unexpectedly fails the test with its line.
trap 'failed=1; echo "window test FAILED at line $LINENO: $BASH_COMMAND"' ERR

fail() {
    failed=1
    echo "window test FAILED: $*"
    if [ -f "$work/reader.err" ]; then sed 's/^/  reader stderr: /' "$work/reader.err"; fi
    exit 1
}

# The reader's screens as the headless runner draws them, step by step.
mkdir -p "$work/ref" "$work/run"
cp "$issue/ZANDREX.EXE" "$work/ref/"
cp "$issue/ZANDREX.EXE" "$work/run/"
(cd "$work/ref" && "$play" - >"$work/ref/play.log") <<SCRIPT
key Space
shot $work/ref/title.png
key Space
shot $work/ref/contents.png
key Down
shot $work/ref/contents2.png
key Enter
shot $work/ref/article.png
key S
mouse 60 300
shot $work/ref/article-mouse.png
key Esc
shot $work/ref/contents-back.png
mouse 30 460
click 30 460
shot $work/ref/farewell1.png
key Space
shot $work/ref/farewell2.png
key Space
text $work/ref/closing.txt
SCRIPT

# 0. No display: one line, exit status 1, no window anywhere. (The runtime
# folder keeps libwayland's own complaint about a missing one away.)
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
status=0
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" \
    timeout "$timeout_s" "$zandrex" >"$work/nodisplay.out" 2>"$work/nodisplay.err") || status=$?
[ "$status" = 1 ] || fail "without a display: exit status $status"
[ "$(wc -l <"$work/nodisplay.err")" = 1 ] && grep -q '^zandrex: no display .*zandrex-play' "$work/nodisplay.err" ||
    fail "without a display it said: $(cat "$work/nodisplay.err")"
[ ! -s "$work/nodisplay.out" ] || fail "without a display it printed: $(cat "$work/nodisplay.out")"

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb 1280x1024 || fail "no Xvfb could start"
echo "window test: Xvfb on $DISPLAY"

start_reader() {  # [COMMAND...]: in $work/run by default
    : >"$work/reader.out"
    if [ $# = 0 ]; then
        set -- sh -c 'cd "$1" && exec env ZANDREX_MEASURE=1 "$2"' - "$work/run" "$zandrex"
    fi
    "$@" >"$work/reader.out" 2>"$work/reader.err" &
    reader_pid=$!
    window=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name '^ZANDREX #1$' | head -1) ||
        fail "no window appeared"
    xdotool mousemove --window "$window" 320 240
    xdotool windowfocus "$window"
}

title() {
    xprop -id "$window" -notype _NET_WM_NAME | sed -e 's/^_NET_WM_NAME = "//' -e 's/"$//'
}

wait_for_title() {  # TEXT: until the window's title is TEXT
    local deadline=$((SECONDS + timeout_s))
    until [ "$(title)" = "$1" ]; do
        [ $SECONDS -ge $deadline ] && fail "the title is \"$(title)\", not \"$1\""
        sleep 0.1
    done
}

shot() {  # NAME: the window's content as NAME.png; false when X refused (retried by the waits)
    import -window "$window" "$work/$1.png" 2>>"$work/import.log"
}

pixel() {  # FILE X Y: the pixel's colour as RRGGBB
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

differing() {  # A B: the number of pixels that differ
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true
}

# Waits until the window shows the reference picture (the pixels of the
# 640x480 picture taken at its place in the window, scaled back by NAME's
# factor when given).
wait_for_picture() {  # NAME REFERENCE [CROP SCALE]
    local name=$1 reference=$2 crop=${3:-} scale=${4:-100}
    local deadline=$((SECONDS + timeout_s)) count
    while :; do
        count=none
        if shot "$name"; then
            if [ -n "$crop" ]; then
                convert "$work/$name.png" -crop "$crop" +repage -sample "$scale%" "$work/$name.png"
            fi
            count=$(differing "$work/$name.png" "$reference")
        fi
        [ "$count" = 0 ] && return 0
        [ $SECONDS -ge $deadline ] && fail "$name: $count pixels differ from $(basename "$reference")"
        sleep 0.1
    done
}

# Waits until the band of text rows FIRST..LAST shows all the colours given.
wait_for_text() {  # NAME FIRST_ROW LAST_ROW COLOUR...
    local name=$1 first=$2 last=$3
    shift 3
    local deadline=$((SECONDS + timeout_s)) top bottom colours ok
    # 25 rows of 16 scan lines shown over 480 lines.
    top=$((first * 480 / 25))
    bottom=$(((last + 1) * 480 / 25))
    while :; do
        colours=""
        if shot "$name"; then
            colours=$(convert "$work/$name.png" -crop "640x$((bottom - top))+0+$top" +repage \
                -format %c histogram:info:)
        fi
        ok=1
        for colour in "$@"; do
            grep -q "#$colour" <<<"$colours" || ok=0
        done
        [ $ok = 1 ] && return 0
        [ $SECONDS -ge $deadline ] && fail "$name: rows $first-$last lack one of $*"
        sleep 0.1
    done
}

cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$reader_pid/stat"
}

idle_cpu() {  # SECONDS: percent of one core used meanwhile, one decimal
    local before after
    before=$(cpu_ticks)
    sleep "$1"
    after=$(cpu_ticks)
    awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$1" \
        'BEGIN { printf "%.1f", ticks * 100 / hz / s }'
}

below() {  # A B: A < B as numbers
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

wait_for_exit() {
    local deadline=$((SECONDS + timeout_s))
    while kill -0 "$reader_pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the reader did not end"
        sleep 0.1
    done
    local status=0
    wait "$reader_pid" || status=$?
    reader_pid=""
    return $status
}

# 1. The whole way through, keys and mouse.
start_reader
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
[ $((width % 640)) = 0 ] && [ $((height % 480)) = 0 ] && [ $((width / 640)) = $((height / 480)) ] ||
    fail "the first window is ${width}x${height}, not a whole multiple of 640x480"
echo "window test: first window ${width}x${height}"

# The window's icon is the desktop icon's square of the title picture,
# pixel for pixel.
"$zxicon" --crop "${icon_crop[@]}" --size "${icon_crop[2]}" "$title_png" "$work/icon.png"
convert "$work/icon.png" -depth 8 txt:- | sed -n 's/.* #\([0-9A-F]\{6\}\).*/\1/p' >"$work/icon.expected"
xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' |
    awk 'NR == 1 || NR == 2 { print "size " $1; next } { printf "%06X\n", $1 % 16777216 }' >"$work/icon.shown"
grep -c '^size' "$work/icon.shown" | grep -qx 2 || fail "the window has no icon"
[ "$(grep '^size' "$work/icon.shown" | tr '\n' ' ')" = "size ${icon_crop[2]} size ${icon_crop[2]} " ] ||
    fail "the icon is not ${icon_crop[2]}x${icon_crop[2]}: $(grep '^size' "$work/icon.shown" | tr '\n' ' ')"
grep -v '^size' "$work/icon.shown" | cmp -s - "$work/icon.expected" || fail "the icon is not the logo's Z"

# The start screen: the blue title bar in row 0, the start text's last
# line "Press any key..." in row 13.
wait_for_text start 0 0 0000AA FFFFFF
wait_for_text start 13 13 AAAAAA
idle=$(idle_cpu "$idle_seconds")
echo "window test: start screen idle CPU ${idle}% of one core over $idle_seconds s"
below "$idle" "$idle_limit" || fail "the reader waiting on the start screen uses ${idle}% of a core"

xdotool key space
wait_for_picture title "$work/ref/title.png"
# Alt+Enter is the window's: its Enter must not dismiss the title. (Full
# screen needs a window manager to take effect; without one, toggling there
# and back leaves the window's size to be told again.)
xdotool key alt+Return
sleep 0.3
xdotool key alt+Return
sleep 0.3
xdotool windowsize "$window" 640 481
xdotool windowsize "$window" 640 480
xdotool mousemove --window "$window" 300 200 mousemove --window "$window" 320 240
wait_for_picture title-after-alt-enter "$work/ref/title.png"
xdotool key space
wait_for_picture contents "$work/ref/contents.png"
# The highlight band behind the first entry is the reference's colour there,
# and not the one behind the second entry.
band=$(pixel "$work/contents.png" 300 46)
[ "$band" = "$(pixel "$work/ref/contents.png" 300 46)" ] && [ "$band" != "$(pixel "$work/contents.png" 300 59)" ] ||
    fail "no highlight band at the first entry"

idle=$(idle_cpu "$idle_seconds")
echo "window test: contents idle CPU ${idle}% of one core over $idle_seconds s"
below "$idle" "$idle_limit" || fail "the idle reader uses ${idle}% of a core: it is spinning"

xdotool key Down
wait_for_picture contents2 "$work/ref/contents2.png"
xdotool key Return
wait_for_picture article "$work/ref/article.png"
idle=$(idle_cpu "$idle_seconds")
echo "window test: article idle CPU ${idle}% of one core over $idle_seconds s"
below "$idle" "$idle_limit" || fail "the reader idle in an article uses ${idle}% of a core"

# The screenshot key: the 640x480 frame, as the runner's shot, in the
# working directory (writable, not the home folder), which the title names.
xdotool key ctrl+F5
wait_for_title "ZANDREX #1 — screenshot ZANDREX-0001.png in $work/run"
[ -f "$work/run/ZANDREX-0001.png" ] || fail "Ctrl+F5 wrote no ZANDREX-0001.png"
[ "$(differing "$work/run/ZANDREX-0001.png" "$work/ref/article.png")" = 0 ] ||
    fail "ZANDREX-0001.png is not the article page"

# S saves the article beside the writable issue, the runner's bytes, and
# the title says so.
xdotool key s
saved=$(cd "$work/ref" && ls CIKK_0*.ZX1)
wait_for_title "ZANDREX #1 — saved $saved in $work/run"
cmp -s "$work/run/$saved" "$work/ref/$saved" || fail "the window's $saved is not the runner's"

# The program's cursor follows the pointer pixel for pixel.
xdotool mousemove --window "$window" 60 300
wait_for_picture article-mouse "$work/ref/article-mouse.png"

# Twice the size: the picture at 2x between black bars, the pointer mapped
# through the scale. (The window is kept on the screen, which import needs.)
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 1280 1000
xdotool mousemove --window "$window" $((2 * 60)) $((20 + 2 * 300))
wait_for_picture article-2x "$work/ref/article-mouse.png" 1280x960+0+20 50
for _ in $(seq 1 20); do shot article-2x-full && break; sleep 0.1; done
[ "$(pixel "$work/article-2x-full.png" 640 10)" = 000000 ] || fail "no black bar above the 2x picture"
xdotool key Escape
wait_for_picture contents-back "$work/ref/contents-back.png" 1280x960+0+20 50
xdotool windowsize "$window" 640 480

# The EXIT button, clicked.
xdotool mousemove --window "$window" 30 460
sleep 0.2
xdotool click 1
wait_for_picture farewell1 "$work/ref/farewell1.png"
xdotool key space
wait_for_picture farewell2 "$work/ref/farewell2.png"
xdotool key space
status=0
wait_for_exit || status=$?
[ "$status" = 0 ] || fail "the reader ended with exit code $status"
# The closing text on the terminal, as the prompt shows it.
sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/ref/closing.txt" >"$work/closing.expected"
cmp -s "$work/reader.out" "$work/closing.expected" || {
    diff "$work/closing.expected" "$work/reader.out" || true
    fail "the terminal does not show the closing text"
}
grep '^zandrex: .* keys, key to screen' "$work/reader.err" | sed 's/^/window test: /' || true

# 2. Alt+F4 in the middle of the contents ends the reader at once, exit
# code 0, with nothing on the terminal.
start_reader
wait_for_text start 0 0 0000AA
xdotool key space space
wait_for_picture contents-again "$work/ref/contents.png"
xdotool key alt+F4
status=0
wait_for_exit || status=$?
[ "$status" = 0 ] || fail "Alt+F4: exit code $status"
[ ! -s "$work/reader.out" ] || fail "Alt+F4: the reader wrote to the terminal"

# 3. An issue that cannot be written beside, as an installed one: saves go
# to the user's documents folder, made only at the first save; screenshots
# taken in the home folder go to the pictures folder. Run as an ordinary
# user, who cannot write where root can; everything it runs and reads is
# copied where that user may reach it.
user_work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-window-user.XXXXXX")
trap 'chmod -R u+w "$user_work"; rm -rf "$user_work"; cleanup' EXIT
home="$user_work/home"
mkdir -p "$user_work/issue" "$home/.config"
cp "$issue/ZANDREX.EXE" "$zandrex" "$user_work/issue/"
printf 'XDG_DOCUMENTS_DIR="$HOME/Documents"\n' >"$home/.config/user-dirs.dirs"
chmod 755 "$user_work"
chmod a-w "$user_work/issue"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
start_reader "${as_user[@]}" sh -c 'cd "$1" && exec env -i PATH=/usr/bin:/bin HOME="$1" DISPLAY="$2" \
    ${3:+ASAN_OPTIONS=$3} "$4" "$5"' - "$home" "$DISPLAY" "${ASAN_OPTIONS:-}" \
    "$user_work/issue/zandrex" "$user_work/issue"
wait_for_text user-start 0 0 0000AA
[ ! -e "$home/Documents" ] || fail "the save folder was made at the start"
xdotool key space
wait_for_picture user-title "$work/ref/title.png"
xdotool key space
wait_for_picture user-contents "$work/ref/contents.png"
xdotool key Down Return
wait_for_picture user-article "$work/ref/article.png"
xdotool key s
wait_for_title "ZANDREX #1 — saved $saved in ~/Documents/zandrex"
cmp -s "$home/Documents/zandrex/$saved" "$work/ref/$saved" || fail "the user's $saved is not the runner's"
xdotool key ctrl+F5
wait_for_title "ZANDREX #1 — screenshot ZANDREX-0001.png in ~/Pictures/zandrex"
[ "$(differing "$home/Pictures/zandrex/ZANDREX-0001.png" "$work/ref/article.png")" = 0 ] ||
    fail "the shot in ~/Pictures/zandrex is not the article page"
[ "$(cd "$home" && ls -A | tr '\n' ' ')" = ".config Documents Pictures " ] ||
    fail "the home folder holds: $(cd "$home" && ls -A | tr '\n' ' ')"
# The notice goes after a few seconds.
wait_for_title "ZANDREX #1"
grep -qx "zandrex: saved articles go to $home/Documents/zandrex" "$work/reader.err" ||
    fail "the terminal was not told where saves go: $(cat "$work/reader.err")"
xdotool key alt+F4
status=0
wait_for_exit || status=$?
[ "$status" = 0 ] || fail "the user's reader: exit code $status"

# 4. A damaged issue (cut short) ends on the reader's fatal message, with
# exit status 1.
head -c 1000 "$issue/ZANDREX.EXE" >"$work/CUT.EXE"
status=0
(cd "$work/run" && timeout "$timeout_s" "$zandrex" "$work/CUT.EXE" >"$work/cut.out" 2>"$work/cut.err") ||
    status=$?
[ "$status" = 1 ] || fail "on a cut-short issue: exit status $status"
[ "$(tail -1 "$work/cut.out")" = "FATAL ERROR: ZANDREX.EXE NOT FOUND OR DAMAGED!" ] ||
    fail "on a cut-short issue it printed: $(cat "$work/cut.out")"

echo "window test: passed"
