#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The teacher's pages written to a disk that fills up part of the way: on a small tmpfs in a
# private mount namespace, orlimo --report --html tells the failure in one line naming the page
# and exits with status 1, leaves none of its half-written files behind, and the pages of an
# earlier run that it did not get to replace are whole as they were.
# Usage: pages_full_disk.sh ORLIMO RECORDS_FOLDER
# Exit 77 (skipped) where no private mount namespace can be made.
set -euo pipefail

orlimo=$1
records=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
require_commands unshare timeout cmp

skip_without_private_mounts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/disk" "$work/config" "$work/xdg"
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg"

# The pages of the lessons' two learners on the disk first (about 290 KB), then the designed
# class's on a disk of 400 KiB: its class page and its learners' fit beside them, its page to
# print does not.
status=0
timeout 120 unshare -rm bash -c '
    set -euo pipefail
    work=$1 orlimo=$2 records=$3
    mount -t tmpfs -o size=400k tmpfs "$work/disk"
    "$orlimo" --report --html "$work/disk/pages" "$records/lesson2.csv" 2>"$work/first.err"
    cp -a "$work/disk/pages" "$work/before"
    status=0
    "$orlimo" --report --html "$work/disk/pages" "$records/designed/class.csv" \
        >"$work/out" 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
    ls -a "$work/disk/pages" >"$work/listing"
    cp -a "$work/disk/pages" "$work/after"
' bash "$work" "$orlimo" "$records" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the namespace's script ended with $status" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ ! -s "$work/first.err" ] || fail "the first pages were not written: $(cat "$work/first.err")"
[ "$(cat "$work/status")" -eq 1 ] || fail "exit status $(cat "$work/status"), not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
grep -q '^orlimo: the pages cannot be written to .*/pages/.*\.html: ' "$work/err" ||
    fail "the line does not name the page: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "something was printed: $(cat "$work/out")"
grep -q '\.new-' "$work/listing" && fail "half-written files are left: $(tr '\n' ' ' <"$work/listing")"
# What the failed run did not replace is as the first run left it.
for page in "$work/before"/*.html; do
    name=$(basename "$page")
    if cmp -s "$page" "$work/after/$name"; then
        continue
    fi
    [ "$name" = index.html ] || fail "$name was changed, yet the run failed before it"
done
cat "$work/err"
[ "$failures" -eq 0 ]
