#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A record a teacher opens in LibreOffice Calc and saves again gives the report the same
# figures: the fixture lessons opened as the import dialog opens a CSV file by default (comma,
# semicolon and tab as separators, UTF-8), then saved as CSV with the export's defaults and
# with every text cell quoted (the header too), all headless with `soffice --convert-to`.
# Usage: report_spreadsheet.sh ORLIMO RECORDS_FOLDER
# Exit 77 (skipped) where LibreOffice Calc is not installed (Debian's libreoffice-calc).
set -euo pipefail

orlimo=$1
records=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
require_commands timeout cmp

if ! command -v soffice >/dev/null || [ ! -e /usr/lib/libreoffice/program/libsclo.so ]; then
    echo "SKIP: LibreOffice Calc is not installed (Debian package libreoffice-calc)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of the run's own, made at the first start.
export HOME="$work/home"
mkdir -p "$HOME" "$work/sheets" "$work/plain" "$work/quoted"
cp "$records/lesson1.csv" "$records/lesson2.csv" "$work/"

# The import dialog's defaults: tab (9), comma (44) and semicolon (59), the double quote (34)
# around text, UTF-8 (76), from the first line.
import='CSV:9/44/59,34,76,1'
quote_all='csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true'
timeout 120 soffice --headless --infilter="$import" --convert-to ods --outdir "$work/sheets" \
    "$work/lesson1.csv" "$work/lesson2.csv" >"$work/soffice.log" 2>&1
timeout 120 soffice --headless --convert-to csv --outdir "$work/plain" \
    "$work/sheets/lesson1.ods" "$work/sheets/lesson2.ods" >>"$work/soffice.log" 2>&1
timeout 120 soffice --headless --convert-to "$quote_all" --outdir "$work/quoted" \
    "$work/sheets/lesson1.ods" "$work/sheets/lesson2.ods" >>"$work/soffice.log" 2>&1

status=0
"$orlimo" --report --csv "$work/lesson1.csv" "$work/lesson2.csv" >"$work/expected.csv"
for saved in plain quoted; do
    if [ ! -s "$work/$saved/lesson1.csv" ] || [ ! -s "$work/$saved/lesson2.csv" ]; then
        echo "FAIL: LibreOffice wrote no $saved CSV:"
        cat "$work/soffice.log"
        exit 1
    fi
    if ! "$orlimo" --report --csv "$work/$saved/lesson1.csv" "$work/$saved/lesson2.csv" \
        >"$work/$saved.report" 2>"$work/$saved.err"; then
        echo "FAIL: the report of the records saved again ($saved) passed something over:"
        cat "$work/$saved.err"
        status=1
    elif ! cmp -s "$work/expected.csv" "$work/$saved.report"; then
        echo "FAIL: the records saved again ($saved) give other figures:"
        diff "$work/expected.csv" "$work/$saved.report" || true
        status=1
    else
        echo "PASS: saved again ($saved), as $(head -n 1 "$work/$saved/lesson1.csv" | cut -c 1-24)..."
    fi
done
exit "$status"
