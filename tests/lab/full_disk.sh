#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A record on a disk that fills up while the learner goes on answering: on a small tmpfs in a
# private mount namespace, the appender records as the window does until the disk is full and
# long after. The drill never stops, the failure is told once on standard error and once in the
# system's log (a listener at /dev/log, in the namespace's own /dev), and the file holds whole
# lines only: the report reads every one of them. Then a second learner, whose record's name a
# folder has taken on the full disk: the file beside it cannot take the lines either, is not
# left behind empty, and that too is told once, on standard error and in the log.
# Usage: full_disk.sh RECORD_APPENDER ORLIMO
# Exit 77 (skipped) where no private mount namespace can be made.
set -euo pipefail

appender=$1
orlimo=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
require_commands unshare timeout python3

skip_without_private_mounts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk" "$work/dev"

# The system's log as syslog(3) reaches it: datagrams on /dev/log, each written down a line.
cat >"$work/listen.py" <<'PYTHON'
import socket
import sys

log = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
log.bind("/dev/log")
with open(sys.argv[1], "a", encoding="utf-8") as out:
    print("listening", file=out, flush=True)
    while True:
        print(log.recv(65536).decode("utf-8", "replace"), file=out, flush=True)
PYTHON

# 40 KiB holds seven of the appender's lines of about 5.6 KB: the eighth meets a full disk
# part of the way through, the rest none of the way.
status=0
unshare -rm bash -c '
    set -euo pipefail
    work=$1 appender=$2 orlimo=$3
    # A /dev of the namespace'"'"'s own, with the devices programs open and a log of the test'"'"'s.
    mount --rbind /dev "$work/dev"
    mount -t tmpfs tmpfs /dev
    for device in null zero random urandom; do
        touch "/dev/$device"
        mount --bind "$work/dev/$device" "/dev/$device"
    done
    python3 "$work/listen.py" "$work/log" &
    listener=$!
    for _ in $(seq 100); do [ -S /dev/log ] && break; sleep 0.05; done
    mount -t tmpfs -o size=40k tmpfs "$work/disk"
    mkdir "$work/disk/taken.csv"
    timeout 60 "$appender" "$work/disk/record.csv" 50 A 2>"$work/appender.err" || echo "appender: $?" >"$work/appender.status"
    timeout 60 "$orlimo" --report "$work/disk/record.csv" >"$work/report.out" 2>"$work/report.err" || echo "report: $?" >"$work/report.status"
    stat -c %s "$work/disk/record.csv" >"$work/size"
    timeout 60 "$appender" "$work/disk/taken.csv" 5 B 2>"$work/taken.err" || echo "appender: $?" >"$work/taken.status"
    ls -A "$work/disk" >"$work/disk.list"
    sleep 0.2
    kill "$listener"
' _ "$work" "$appender" "$orlimo" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the private namespace could not be set up (status $status)" >&2
    exit 1
fi

fail() {
    echo "FAIL: $*" >&2
    for file in appender.err appender.status report.out report.err size taken.err taken.status \
        disk.list log; do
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

[ -e "$work/taken.status" ] && fail "the second appender stopped at the full disk"
[ "$(wc -l <"$work/taken.err")" -eq 1 ] || fail "the second failure was not told exactly once"
grep -q '^orlimo: cannot record to .*/disk/taken.csv: it is a folder, and no file beside it could take the lines: ' \
    "$work/taken.err" || fail "the second failure was not told as a taken name"
grep -Eq '^taken\.[0-9a-f]{16}\.csv$' "$work/disk.list" && fail "an empty file was left beside the taken name"

# The system's log has each line once, under the program's name, as a warning of a user program.
grep -q '^listening$' "$work/log" || fail "the log listener did not start"
for told in "$work/appender.err" "$work/taken.err"; do
    line=$(sed 's/^orlimo: //' "$told")
    [ "$(grep -cF "orlimo[" "$work/log")" -eq 2 ] || fail "the log does not hold two lines of orlimo's"
    grep -qF "<12>" "$work/log" || fail "the log's lines are not warnings of a user program"
    grep -F "]: $line" "$work/log" >/dev/null || fail "the log does not hold: $line"
done
echo "PASS: $problems lines kept whole in $(cat "$work/size") bytes; told once, and in the log: $(cat "$work/appender.err"); $(cat "$work/taken.err")"
