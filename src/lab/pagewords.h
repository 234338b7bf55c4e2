// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of the teacher's pages by language, and the typeface of the language's script that
// the program bundles, named first in the pages' fonts. The signs read between the numbers of a
// fact and the names of the digit counts are the screen reader's words of the window
// (captions/spokenwords.h). Numbers stay ASCII digits and dates are written 2026-03-14, as the
// record writes them.
#pragma once

#include "languagecaptions.h"
#include "operation.h"
#include "practicestate.h"

#include <array>

namespace lab {

// By arithmetic::FactState.
inline constexpr std::size_t factStateCount =
    static_cast<std::size_t>(arithmetic::FactState::Missed) + 1;

struct PageWords {
    // The bundled typeface of the language's script; null for Latin, which is in every stack.
    const char16_t* scriptFamily;
    // The class page: its title, its table's headers and the note on its order, the facts the
    // class misses most and the link to the page that prints every learner.
    const char16_t* classTitle;
    const char16_t* learner;
    const char16_t* fluentFacts;
    const char16_t* percentRight;
    const char16_t* medianSeconds;
    const char16_t* daysPractised;
    const char16_t* lastDay;
    const char16_t* progress;
    const char16_t* sortedBy;
    const char16_t* mostMissed;
    const char16_t* fact;
    const char16_t* learnersMissing;
    const char16_t* wrongTries;
    const char16_t* noneMissed;
    const char16_t* printAll;
    const char16_t* none;
    // A learner's page: its title (%1 the learner), the link back, the key of the states, what
    // fluent means (%1 the fluency seconds), by arithmetic::FactState the states' names.
    const char16_t* learnerTitle;
    const char16_t* backToClass;
    const char16_t* key;
    const char16_t* fluentMeans;
    std::array<const char16_t*, factStateCount> states;
    // A fact's tries (%1 how many: one, and more), its last try (%1 the seconds) and its day.
    const char16_t* oneTry;
    const char16_t* tries;
    const char16_t* lastTry;
    const char16_t* onDay;
    // By arithmetic::Operation, the headings of the grids; what the rows and columns of a grid
    // are, for "+" and "X" and for the families of "-" and "÷".
    std::array<const char16_t*, arithmetic::operationCount> operations;
    const char16_t* rowsFirst;
    const char16_t* rowsAnswer;
    // The problems with more digits: the heading, the columns, and the line for none.
    const char16_t* moreDigits;
    const char16_t* operation;
    const char16_t* problems;
    const char16_t* right;
    const char16_t* noMoreDigits;
    // The chart's words for a reader that cannot see it: %1 fluent facts on %2, %3 on %4.
    const char16_t* chartSummary;
};

// One row per language, by captions::Language.
extern const std::array<PageWords, captions::languageCount> pageWordsTable;

inline const PageWords& pageWordsOf(captions::Language language) {
    return pageWordsTable[static_cast<std::size_t>(language)];
}

} // namespace lab
