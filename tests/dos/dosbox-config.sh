#!/usr/bin/env bash
# Writes a DOSBox configuration for the reader: the machine it was made for
# (an S3 SVGA with VESA mode 101h, XMS, a mouse driver, cycles fixed at
# about a 486's speed), no sound, DRIVE mounted as C:, Ctrl+F5 captures into
# CAPTURES, and an autoexec that runs the given lines on C: with echo off
# and then closes DOSBox. With DRIVE "-" the lines mount the drives
# themselves.
#
#   dosbox-config.sh CONF DRIVE|- CAPTURES LINE...

set -euo pipefail
[ $# -ge 4 ] || { echo "usage: dosbox-config.sh CONF DRIVE CAPTURES LINE..." >&2; exit 2; }
conf=$1
drive=$2
[ "$drive" = - ] || drive=$(realpath "$drive")
captures=$(realpath "$3")
shift 3
{
    cat <<CONF
[sdl]
output=surface
autolock=true
sensitivity=100
[dosbox]
machine=svga_s3
captures=$captures
memsize=16
[render]
scaler=none
aspect=false
frameskip=0
[cpu]
core=normal
cputype=386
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
@echo off
CONF
    if [ "$drive" != - ]; then
        printf '%s\n' "mount c \"$drive\" >NUL" c:
    fi
    for line in "$@"; do
        echo "$line"
    done
    echo exit
} >"$conf"
