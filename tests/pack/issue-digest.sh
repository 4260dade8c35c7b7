#!/usr/bin/env bash
# The packed issue against its recorded digest: the DataArea, the tables and
# the generated headers of the layout, counts and texts must equal
# the SHA-256 recorded for each in DIGEST_FILE, so any drift of the issue's
# bytes, offsets, counts or texts shows here.
#
#   issue-digest.sh GENERATED_DIR DIGEST_FILE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: issue-digest.sh GENERATED_DIR DIGEST_FILE" >&2; exit 2; }
digest_file=$(realpath "$2")
cd "$1"
sha256sum --check --strict "$digest_file"
