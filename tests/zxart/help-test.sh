#!/usr/bin/env bash
# zxart's command line: --help, and a command line that is wrong, only print.
# Each runs in a working directory that holds an issue directory as zxart
# reads one (the font, an empty pictures directory), both as the default
# ./issue and named with --issue, so a run that draws would leave pictures
# there; the directory must be as it was after every run.
#
# usage: tests/zxart/help-test.sh ZXART SCREENFONT
set -euo pipefail

zxart=$(realpath "$1")
font=$2
work=$(mktemp -d)
logs=$(mktemp -d)
trap 'rm -rf "$work" "$logs"' EXIT

mkdir -p "$work/issue/font" "$work/issue/pictures" "$work/preview"
cp "$font" "$work/issue/font/screenfont.txt"
listing() { (cd "$work" && find . -printf '%p %s\n' | sort); }
before=$(listing)

failed=0
# check STATUS STREAM ARGS...: the exit status, and the stream (out or err)
# that holds the usage while the other stays empty.
check() {
    local want=$1 stream=$2
    shift 2
    local status=0
    (cd "$work" && "$zxart" "$@" >"$logs/out" 2>"$logs/err") || status=$?
    local quiet=err
    [ "$stream" = out ] || quiet=out
    local fault=
    [ "$status" -eq "$want" ] || fault="exit status $status, not $want"
    grep -q '^usage: zxart' "$logs/$stream" || fault="$fault; no usage on std$stream"
    [ ! -s "$logs/$quiet" ] || fault="$fault; std$quiet: $(head -c 200 "$logs/$quiet")"
    [ "$(listing)" = "$before" ] || fault="$fault; the working directory changed"
    if [ -n "$fault" ]; then
        echo "FAILED: zxart $*: ${fault#; }"
        failed=1
        rm -rf "$work" && mkdir -p "$work/issue/font" "$work/issue/pictures" "$work/preview"
        cp "$font" "$work/issue/font/screenfont.txt"
    fi
}

check 0 out --help
check 0 out -h
check 0 out --issue issue --preview preview --help
check 0 out --help --issue issue
check 2 err --fly
check 2 err --issue
check 2 err --issue issue --preview
check 2 err issue

[ $failed -eq 0 ] && echo "zxart: help and wrong command lines print only"
exit $failed
