#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A record on a disk that fills up while the learner goes on answering: on a small tmpfs in a
# private mount namespace, the appender records as the window does until the disk is full and
# long after. The drill never stops, the failure is told once on standard error, and the file
# holds whole lines only: the report reads every one of them.
# Usage: full_disk.sh RECORD_APPENDER ORLIMO
# Exit 77 (skipped) where no private mount namespace can be made.
set -euo pipefail

appender=$1
orlimo=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
require_commands unshare timeout

if ! unshare -rm true 2>/dev/null; then
    echo "SKIP: no private mount namespace can be made here (unshare -rm)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk"

# 40 KiB holds seven of the appender's lines of about 5.6 KB: the eighth meets a full disk
# part of the way through, the rest none of the way.
status=0
unshare -rm bash -c '
    set -euo pipefail
    mount -t tmpfs -o size=40k tmpfs "$1/disk"
    timeout 60 "$2" "$1/disk/record.csv" 50 A 2>"$1/appender.err" || echo "appender: $?" >"$1/appender.status"
    timeout 60 "$3" --report "$1/disk/record.csv" >"$1/report.out" 2>"$1/report.err" || echo "report: $?" >"$1/report.status"
    stat -c %s "$1/disk/record.csv" >"$1/size"
' _ "$work" "$appender" "$orlimo" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the private namespace could not be set up (status $status)" >&2
    exit 1
fi

fail() {
    echo "FAIL: $*" >&2
    for file in appender.err appender.status report.out report.err size; do
        [ -e "$work/$file" ] && { echo "--- $file" >&2; cat "$work/$file" >&2; }
    done
    exit 1
}

[ -e "$work/appender.status" ] && fail "the appender stopped at the full disk"
[ "$(wc -l <"$work/appender.err")" -eq 1 ] || fail "the failure was not told exactly once"
grep -q '^orlimo: cannot record to .*/disk/record.csv: ' "$work/appender.err" ||
    fail "the failure was not told as a record that cannot be written"
[ -e "$work/report.status" ] && fail "the report does not read the record: a line is broken"
# The header, and a row for learner and operation with the lines that did fit.
problems=$(awk 'NR == 2 { print $3 }' "$work/report.out")
[ "${problems:-0}" -ge 1 ] && [ "$problems" -lt 50 ] ||
    fail "the record holds $problems lines, not the few that fit"
echo "PASS: $problems lines kept whole in $(cat "$work/size") bytes; told once: $(cat "$work/appender.err")"
