// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a screen reader says after a Check that the window's captions do not have, by
// language: the verdict for a right answer, the marks told as a sentence, and the word for a
// negative number. They are Unicode text, as they are never drawn in a display font.
#pragma once

#include "languagecaptions.h"

#include <QStringView>
#include <array>

namespace captions {

struct SpokenWords {
    // Said where the window shows "Wrong" (or its translation) for a wrong answer.
    const char16_t* right;
    // The marks line in words: %1 right answers, %2 answers checked, %3 the percentage right.
    const char16_t* marks;
    // Said before the digits of a negative answer, for the minus sign.
    const char16_t* negative;
};

// One row per language, by captions::Language, in the caption table's order.
extern const std::array<SpokenWords, languageCount> spokenWordsTable;

// The row of the language whose identifier is exactly the text, or null.
const SpokenWords* spokenWordsFor(QStringView language);

} // namespace captions
