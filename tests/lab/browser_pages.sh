#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The teacher's pages in a real browser, Debian's Chromium run headless: the class page and a
# learner's page at 1280 x 800 and at a phone's width, every grid cell's colour at its centre
# against its state and axe-core's accessibility rules with no violation (browser_pages.js,
# driven by playwright-core); then printed to PDF with Chromium's own --print-to-pdf: the page
# to print has one learner a page, each page A4, and a learner's page and the class page alone
# fit on one sheet, a class of 40 too.
# Usage: browser_pages.sh ORLIMO RECORDS_FOLDER MODULES_FOLDER
# The npm packages of tests/package.json are installed into MODULES_FOLDER (with npm ci, from
# the npm registry) when they are not there yet. Exit 77 (skipped) where Chromium or Node.js is
# not installed (Debian packages chromium, nodejs).
set -euo pipefail

orlimo=$1
records=$2
modules=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"

for tool in chromium node; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian package ${tool/node/nodejs})"
        exit 77
    fi
done
require_commands timeout npm pdfinfo pdftotext
install_browser_modules "$modules"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots" "$work/config" "$work/xdg"
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg"
"$orlimo" --report --html "$work/pages" "$records/designed/class.csv" "$records/lesson1.csv" \
    "$records/lesson2.csv"

timeout 300 node "$here/browser_pages.js" "$modules" "$(command -v chromium)" "$work/pages" \
    "$work/shots" check

# Chromium's own printing, as a teacher's Print > Save as PDF does it, without the header and
# footer it adds of its own.
print_to_pdf() {
    local page=$1 pdf=$2 sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    mkdir "$work/profile"
    timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync "${sandbox[@]}" \
        --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$pdf" \
        "file://$work/pages/$page" >"$work/chromium.log" 2>&1 || {
        cat "$work/chromium.log" >&2
        return 1
    }
    rm -rf "$work/profile"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

pages_of() {
    pdfinfo "$1" | sed -n 's/^Pages: *//p'
}

# Every page of the PDF is A4: 595.3 x 841.9 points, within a point.
all_a4() {
    pdfinfo -f 1 -l "$(pages_of "$1")" "$1" | awk '
        /^Page +[0-9]+ size:/ {
            pages++
            if ($4 < 594 || $4 > 596.5 || $6 < 841 || $6 > 843) odd++
        }
        END { exit (pages == 0 || odd > 0) }'
}

learners=$(find "$work/pages" -name '*.html' ! -name index.html ! -name print.html | wc -l)
print_to_pdf print.html "$work/print.pdf"
[ "$(pages_of "$work/print.pdf")" -eq "$learners" ] ||
    fail "print.html printed on $(pages_of "$work/print.pdf") pages, not one for each of $learners learners"
all_a4 "$work/print.pdf" || fail "print.html is not printed on A4"
# Each sheet holds one learner's page whole: their heading and all four grids' last rows.
for ((sheet = 1; sheet <= learners; ++sheet)); do
    text=$(pdftotext -f "$sheet" -l "$sheet" -layout "$work/print.pdf" -)
    headings=$(grep -c 'What .* knows' <<<"$text" || true)
    [ "$headings" -eq 1 ] || fail "sheet $sheet holds $headings learners' headings"
    grep -q 'Problems with more digits' <<<"$text" || fail "sheet $sheet lacks the end of its learner"
done
for page in index.html "$(cd "$work/pages" && ls -- *-*.html | head -1)"; do
    print_to_pdf "$page" "$work/one.pdf"
    [ "$(pages_of "$work/one.pdf")" -eq 1 ] ||
        fail "$page printed on $(pages_of "$work/one.pdf") pages, not one"
    all_a4 "$work/one.pdf" || fail "$page is not printed on A4"
done
# In Hindi the marks above a line reach above its box: none of the next learner's heading may
# be drawn at the foot of a sheet (below 790 of its 842 points, in the bottom margin's edge).
mkdir -p "$work/config/Orlimo"
printf '[Lab]\nLanguage=Hindi\n' >"$work/config/Orlimo/Orlimo.conf"
rm -rf "$work/pages"
"$orlimo" --report --html "$work/pages" "$records/designed/class.csv" "$records/lesson1.csv" \
    "$records/lesson2.csv"
rm -f "$work/config/Orlimo/Orlimo.conf"
print_to_pdf print.html "$work/hindi.pdf"
[ "$(pages_of "$work/hindi.pdf")" -eq "$learners" ] ||
    fail "print.html in Hindi printed on $(pages_of "$work/hindi.pdf") pages, not $learners"
pdftotext -bbox "$work/hindi.pdf" "$work/hindi.html"
low=$(grep -c '<word [^>]*yMin="\(79[0-9]\|8[0-9][0-9]\)\.' "$work/hindi.html" || true)
[ "$low" -eq 0 ] || fail "print.html in Hindi draws $low words at the foot of a sheet"

# A class of 40, each with a fact of every operation on each of five days: its class page
# prints on one sheet.
{
    echo 'time,user,language,operation,first,second,answer,correct,right,seconds'
    for ((learner = 1; learner <= 40; ++learner)); do
        for day in 09 10 11 12 13; do
            echo "2026-03-${day}T09:00:00+05:30,learner$learner,English,+,7,8,15,15,1,3.0"
            echo "2026-03-${day}T09:00:05+05:30,learner$learner,English,-,15,8,7,7,1,3.0"
            echo "2026-03-${day}T09:00:09+05:30,learner$learner,English,x,7,8,56,56,$((learner % 2)),3.0"
            echo "2026-03-${day}T09:00:14+05:30,learner$learner,English,/,56,8,7,7,1,9.0"
        done
    done
} >"$work/class40.csv"
rm -rf "$work/pages"
"$orlimo" --report --html "$work/pages" "$work/class40.csv"
print_to_pdf index.html "$work/class40.pdf"
[ "$(pages_of "$work/class40.pdf")" -eq 1 ] ||
    fail "the class page of 40 learners printed on $(pages_of "$work/class40.pdf") pages, not one"
echo "print.html: $learners learners on $(pages_of "$work/print.pdf") A4 pages;" \
    "the class page of 40 on $(pages_of "$work/class40.pdf")"
[ "$failures" -eq 0 ]
