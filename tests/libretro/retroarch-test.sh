#!/usr/bin/env bash
# The core in Debian's RetroArch, the real front-end: under Xvfb, in a D-Bus
# session, with a configuration of the test's own and HOME in a temporary
# folder, so nothing of the user's is read or written. RetroArch runs a
# fixed number of frames and writes its screenshot, which must be the
# headless runner's shot of the same screen, pixel for pixel.
#   retroarch-test.sh CORE INFO_DIR ZANDREX_PLAY ISSUE_EXE XVFB_SH [SHOT_COPY]
set -euo pipefail

core=$(realpath "$1")
info_dir=$(realpath "$2")
play=$(realpath "$3")
issue=$(realpath "$4")
xvfb_sh=$(realpath "$5")
shot_copy=${6:-}
# The start screen's cursor blinks every 8 refreshes of a 70 Hz card; at
# frame 100 (1.65 s into the run) it is in its shown phase, as in the shot.
frames=100

work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-retroarch.XXXXXX")
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid"; fi
    wait 2>/dev/null || true
    if [ "${failed:-0}" = 1 ]; then
        echo "retroarch test: screenshots and logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'failed=1; echo "retroarch test FAILED at line $LINENO: $BASH_COMMAND"' ERR

fail() {
    failed=1
    echo "retroarch test FAILED: $*"
    [ -f "$work/retroarch.log" ] && tail -20 "$work/retroarch.log" | sed 's/^/  retroarch: /'
    exit 1
}

# The runner's start screen.
mkdir -p "$work/ref" "$work/home" "$work/saves" "$work/states" "$work/shots"
cp "$issue" "$work/ref/ZANDREX.EXE"
(cd "$work/ref" && printf 'shot start.png\n' | "$play" - >"$work/ref/play.log")

cat >"$work/retroarch.cfg" <<CONFIG
video_driver = "gl"
audio_driver = "null"
audio_enable = "false"
gamemode_enable = "false"
network_cmd_enable = "false"
pause_nonactive = "false"
video_fullscreen = "false"
video_gpu_screenshot = "false"
config_save_on_exit = "false"
libretro_info_path = "$info_dir"
savefile_directory = "$work/saves"
savestate_directory = "$work/states"
screenshot_directory = "$work/shots"
sort_savefiles_enable = "false"
sort_savestates_enable = "false"
CONFIG

# shellcheck source=../support/xvfb.sh
source "$xvfb_sh"
start_xvfb 1024x768 || fail "Xvfb did not start"
HOME="$work/home" timeout 120 dbus-run-session -- \
    retroarch -c "$work/retroarch.cfg" --verbose -L "$core" "$issue" \
    --max-frames=$frames --max-frames-ss --max-frames-ss-path="$work/retroarch.png" \
    >"$work/retroarch.log" 2>&1 || fail "RetroArch ended with status $?"
[ -f "$work/retroarch.png" ] || fail "RetroArch wrote no screenshot"
grep -q 'Version of libretro API: 1' "$work/retroarch.log" || fail "RetroArch did not load the core"

size=$(identify -format '%wx%h' "$work/retroarch.png")
[ "$size" = "640x400" ] || fail "the screenshot is $size, not the text screen's 640x400"
differing=$(compare -metric AE "$work/retroarch.png" "$work/ref/start.png" null: 2>&1) || true
[ "$differing" = "0" ] || fail "$differing pixels differ from the runner's start screen"
if [ -n "$shot_copy" ]; then
    cp "$work/retroarch.png" "$shot_copy"
fi
echo "retroarch test passed: RetroArch's screenshot is the runner's start screen"
