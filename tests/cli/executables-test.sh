#!/usr/bin/env bash
# Every executable's command line, as a user meets it: --help prints the
# usage on standard output with status 0; --version prints "NAME VERSION",
# the build's project version, with status 0; an unknown option is reported
# on standard error with the usage, status 2. Each runs in an empty folder,
# which must stay empty.
#
# usage: tests/cli/executables-test.sh VERSION EXECUTABLE...
set -euo pipefail

version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/here"

failed=0
for executable in "$@"; do
    name=$(basename "$executable")
    # run ARGS...: its status in $status, its output in out and err.
    run() {
        status=0
        (cd "$work/here" && "$executable" "$@" >"$work/out" 2>"$work/err") || status=$?
    }
    fault=
    run --help
    [ "$status" -eq 0 ] || fault="$fault; --help: status $status"
    { head -1 "$work/out" | grep -q '^usage:' && grep -q "$name" "$work/out"; } ||
        fault="$fault; --help: no usage"
    [ ! -s "$work/err" ] || fault="$fault; --help: $(head -c 200 "$work/err")"
    run --version
    [ "$status" -eq 0 ] || fault="$fault; --version: status $status"
    [ "$(cat "$work/out")" = "$name $version" ] || fault="$fault; --version: $(head -c 200 "$work/out")"
    [ ! -s "$work/err" ] || fault="$fault; --version: $(head -c 200 "$work/err")"
    run --no-such-option
    [ "$status" -eq 2 ] || fault="$fault; a bad option: status $status"
    grep -q "^$name: unknown option --no-such-option" "$work/err" ||
        fault="$fault; a bad option: $(head -c 200 "$work/err")"
    [ ! -s "$work/out" ] || fault="$fault; a bad option: $(head -c 200 "$work/out")"
    [ -z "$(ls -A "$work/here")" ] || fault="$fault; it left $(ls -A "$work/here")"
    if [ -n "$fault" ]; then
        echo "FAILED: $name: ${fault#; }"
        failed=1
        rm -rf "$work/here" && mkdir "$work/here"
    fi
done
[ $failed -eq 0 ] && echo "executables: $# answer --help, --version ($version) and a bad option"
exit $failed
