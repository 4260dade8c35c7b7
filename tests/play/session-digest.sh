#!/usr/bin/env bash
# A whole reading session in the headless runner (bench/full-session.play
# with a shot after every step), at one window granularity: the SHA-256 of
# every shot in order, the service trace and every save must equal the
# digest recorded for that granularity in full-session.digest. The drawing
# may be made faster, never different: any change to a pixel, to a service
# call or to a saved byte shows here.
#
#   session-digest.sh ZANDREX_PLAY ZANDREX_EXE SESSION_SCRIPT DIGEST_FILE GRANULARITY
#
# With ZX_UPDATE_DIGEST=1 the digest file's line is written instead; look at
# the shots of a session before committing a new one.
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: session-digest.sh ZANDREX_PLAY ZANDREX_EXE SESSION_SCRIPT DIGEST_FILE GRANULARITY" >&2; exit 2; }
play=$(realpath "$1")
exe=$(realpath "$2")
session=$(realpath "$3")
digest_file=$(realpath "$4")
granularity=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrex-digest.XXXXXX")
trap 'rm -rf "$work"' EXIT

cp "$exe" "$work/ZANDREX.EXE"
awk '/^#/ || /^$/ { next } { print; n++; printf "shot shot-%04d.png\n", n }' "$session" >"$work/session.play"
(cd "$work" && "$play" --granularity "$granularity" --trace trace.txt session.play >play.log 2>&1) ||
    { echo "zandrex-play failed: $(tail -3 "$work/play.log")"; exit 1; }
grep -qx 'exit code 0' "$work/play.log" || { echo "the session did not end with exit code 0"; exit 1; }
shots=$(ls "$work"/shot-*.png | wc -l)
saves=$(ls "$work"/CIKK_*.ZX1 | wc -l)
got=$(cd "$work" && cat shot-*.png trace.txt CIKK_*.ZX1 | sha256sum | cut -d' ' -f1)
echo "granularity $granularity KB: $shots shots, $(wc -l <"$work/trace.txt") trace lines, $saves saves: $got"
if [ "${ZX_UPDATE_DIGEST:-0}" = 1 ]; then
    { grep -v "^$granularity " "$digest_file" 2>/dev/null || true; echo "$granularity $got"; } | sort -n >"$work/digest"
    cp "$work/digest" "$digest_file"
    echo "written to $digest_file"
    exit 0
fi
want=$(awk -v g="$granularity" '$1 == g { print $2 }' "$digest_file")
[ -n "$want" ] || { echo "no digest for granularity $granularity in $digest_file"; exit 1; }
[ "$got" = "$want" ] || { echo "the session differs from the recorded one ($want)"; exit 1; }
echo "equal to the recorded session"
