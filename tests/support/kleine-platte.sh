#!/bin/sh
# Runs a test program with PAUKWERK_KLEINE_PLATTE naming a small file system (tmpfs, 2 MB) that
# only this program sees, in a mount namespace of its own. Where the system allows no such
# namespace the test counts as skipped (exit code 77).
# Usage: kleine-platte.sh FOLDER PROGRAM [ARGUMENT...]
ordner=$1
shift
mkdir -p "$ordner" || exit 1
unshare -rm true 2>/dev/null || exit 77
exec unshare -rm sh -c 'mount -t tmpfs -o size=2m paukwerk "$0" && PAUKWERK_KLEINE_PLATTE="$0" exec "$@"' "$ordner" "$@"
