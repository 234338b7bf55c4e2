// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's pages drawn from a report: the class page (index.html), with a row per learner,
// who needs help first, and the facts the class misses most; a page per learner with the grid of
// each operation's facts, each in its state by colour and by symbol, the progress over the days
// and the problems with more digits; and a page that prints every learner, one to a sheet of A4.
// Each page is one HTML file that needs nothing else: its style in it, its charts inline SVG, no
// script, no font or picture fetched. Every text that comes from a record is escaped.
#pragma once

#include "languagecaptions.h"

#include <QByteArrayView>

namespace lab {

class ClassFacts;
class Summary;

// Where the pages go as they are made, a part at a time: each file's parts in their order,
// the last one saying so, the parts of two files possibly in turn (the page to print grows
// with every learner's page).
class PageSink {
public:
    virtual ~PageSink() = default;
    // False when the part could not be kept: no more are given.
    virtual bool write(QByteArrayView fileName, QByteArrayView bytes, bool last) = 0;
};

// The name of the class page and of the page that prints every learner.
inline constexpr char classPageName[] = "index.html";
inline constexpr char printPageName[] = "print.html";

// The pages of the learners the summary and the facts were counted for (the same Checks), in
// the words of the language, into the sink: the class page, each learner's in the order of
// their names, and the page to print. False when the sink stopped them. The learners' pages are
// made on that many threads, and written in the same order whatever their number.
bool teacherPages(const Summary& summary, const ClassFacts& facts, captions::Language language,
                  PageSink& sink, int threads = 1);

} // namespace lab
