#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A record as a teacher opens it in a spreadsheet: the appender records answers with every
# character a spreadsheet's import may split or run (a semicolon, a tab, a comma, a quote, a line
# break, Indian digits, formulas), and Debian's LibreOffice Calc, headless, converts the record
# to a table twice: with the options its import dialog offers a teacher who opens the file (comma,
# semicolon and tab as separators, the quote as text delimiter, the desktop's UTF-8), and with
# none, as the command line leaves them (a comma alone, and the bytes read as ISO 8859-1, which
# no CSV file can change: a byte order mark is read as three letters too). Every row must have
# every field in its column, as an RFC 4180 reader (Python's csv module) reads the file, the
# text a cell shows being the field's (or, without options, its bytes as ISO 8859-1), a line
# break shown as one, and no formula run.
# Usage: spreadsheet_import.sh RECORD_APPENDER
# Exit 77 (skipped) where LibreOffice Calc is not installed.
set -euo pipefail

appender=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
if ! command -v soffice >/dev/null; then
    echo "SKIP: LibreOffice Calc is not installed (Debian package libreoffice-calc)"
    exit 77
fi
require_commands python3 timeout

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# LibreOffice with a profile of its own, so nothing of the user's is read or kept; its import
# reads the system's character set, which a desktop's locale makes UTF-8.
export HOME=$work/home LANG=C.UTF-8
unset LC_ALL LANGUAGE
mkdir "$HOME"
profile=file://$work/profile

"$appender" "$work/record.csv" --answers \
    "1;2" $'1\t2' "3,4" '"5"' $'12\n' $'1\r\n2' "४२" "૪૨" "੪੨" "=1+1" "+1+1" "@SUM(A1)" \
    "-5" "-3.33" "=HYPERLINK(\"http://x\";\"y\")" "twelve"

status=0
# The import dialog's options (comma, semicolon and tab, the quote as text delimiter, UTF-8,
# from the first line), then the command line's own.
for options in "CSV:44/59/9,34,76,1" ""; do
    name=default
    [ -n "$options" ] && name=dialog
    mkdir "$work/$name"
    timeout 120 soffice -env:UserInstallation="$profile" --headless \
        ${options:+--infilter="$options"} --convert-to html --outdir "$work/$name" \
        "$work/record.csv" >"$work/$name.out" 2>&1 || true
    if [ ! -s "$work/$name/record.html" ]; then
        echo "FAIL: LibreOffice wrote no table ($name options):" >&2
        cat "$work/$name.out" >&2
        exit 1
    fi
    python3 - "$work/record.csv" "$work/$name/record.html" "$name" <<'PYTHON' || status=1
import csv
import sys
from html.parser import HTMLParser

record, table, name = sys.argv[1:4]


class Cells(HTMLParser):
    """The rows of the table LibreOffice wrote, each cell's text with its line breaks."""

    def __init__(self):
        super().__init__()
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attributes):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def same(field, cell):
    """The cell shows the field: its text read as the import reads it, a line break as a line
    break whichever it was, and a number as the spreadsheet writes it (4.0 as 4)."""
    if name == "default":
        field = field.encode("utf-8").decode("iso-8859-1")
    field = field.replace("\r\n", "\n")
    if field == cell:
        return True
    try:
        return float(field) == float(cell)
    except ValueError:
        return False


with open(record, newline="", encoding="utf-8") as file:
    fields = list(csv.reader(file))
with open(table, encoding="utf-8") as file:
    cells = Cells()
    cells.feed(file.read())
rows = [row for row in cells.rows if any(cell.strip() for cell in row)]
failed = False
if len(rows) != len(fields):
    print("FAIL (%s options): %d rows in LibreOffice, %d in the record" % (name, len(rows),
                                                                          len(fields)))
    failed = True
for line, (wanted, got) in enumerate(zip(fields, rows), 1):
    # Columns beyond the record's are the table's width, and empty.
    shown, beyond = got[:len(wanted)], got[len(wanted):]
    if len(shown) != len(wanted) or any(beyond) or not all(map(same, wanted, shown)):
        print("FAIL (%s options), row %d:\n  record      %r\n  LibreOffice %r"
              % (name, line, wanted, got))
        failed = True
answers = [row[6] for row in fields[1:]]
for typed in ["1;2", "1\t2", "४२", "૪૨", "੪੨", "12\n", "'=1+1"]:
    if typed not in answers:
        print("FAIL: the record holds no answer %r" % typed)
        failed = True
if failed:
    sys.exit(1)
print("PASS (%s options): %d rows, every field in its column" % (name, len(rows)))
PYTHON
done
exit "$status"
