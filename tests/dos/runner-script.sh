#!/usr/bin/env bash
# The headless runner's script of a walk written in the DOSBox test's steps
# (one a line: key NAME | shot NAME | grab | mouse X Y | press | release |
# saved | end NAME | vectors), its shots and texts written into REF_DIR as
# NAME.png and NAME.txt. The DOSBox and browser walks compare their screens
# with those files.
#
#   runner-script.sh REF_DIR <STEPS >SCRIPT
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: runner-script.sh REF_DIR <STEPS >SCRIPT" >&2; exit 2; }
ref=$1
while read -r command a b; do
    case "$command" in
    key)
        [ "$a" != CtrlC ] || a=0x2e  # the reader goes by the scan code alone
        echo "key $a"
        ;;
    shot) echo "shot $ref/$a.png" ;;
    grab) echo "mouse 0 0" ;;
    mouse) echo "mouse $a $b" ;;
    press) echo "press left" ;;
    release) echo "release" ;;
    end) echo "text $ref/$a.txt"; echo "shot $ref/$a.png" ;;
    esac
done
