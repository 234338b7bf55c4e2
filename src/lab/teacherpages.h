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

#include <QByteArray>
#include <vector>

namespace lab {

class ClassFacts;
class Summary;

struct TeacherPage {
    QByteArray fileName; // a plain name, without a folder
    QByteArray html;     // UTF-8
};

// The name of the class page and of the page that prints every learner.
inline constexpr char classPageName[] = "index.html";
inline constexpr char printPageName[] = "print.html";

// The pages of the learners the summary and the facts were counted for (the same Checks), in
// the words of the language: the class page first, then each learner's in the order of their
// names, then the page to print.
std::vector<TeacherPage> teacherPages(const Summary& summary, const ClassFacts& facts,
                                      captions::Language language);

} // namespace lab
