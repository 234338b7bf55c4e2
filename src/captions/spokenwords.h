// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a screen reader is given that the window's captions do not have, by language: what
// the signs, the digit selectors and the answer boxes are called, the verdict for a right
// answer, the marks told as a sentence, the word for a negative number, in practice what to
// type after a wrong answer, the notice of a record that cannot keep the answers, which the
// window also shows, and the words of the class list a learner picks a name from. They are Unicode
// text, never drawn in a display font (the notice is drawn in its script's Unicode typeface), and
// hold no sign or punctuation mark that a speech set-up names aloud ("colon", "plus", "percent"):
// numbers stay ASCII digits, which the voice of every one of the languages reads as its own number
// words.
#pragma once

#include "languagecaptions.h"
#include "operation.h"

#include <QStringView>
#include <array>

namespace captions {

struct SpokenWords {
    // The language as the toolkit and assistive technology name it ("hi").
    const char* locale;
    // Said where the window shows "Wrong" (or its translation) for a wrong answer.
    const char16_t* right;
    // The marks line in words: %1 right answers, %2 answers checked, %3 the percentage right.
    const char16_t* marks;
    // Said before the digits of a negative answer, for the minus sign.
    const char16_t* negative;
    // In practice, after a wrong answer: what the learner is to type, %1 the correct answer.
    const char16_t* typeAnswer;
    // By arithmetic::Operation: the sign as it is read between the numbers of a sum ("7 plus 2").
    std::array<const char16_t*, arithmetic::operationCount> signs;
    // The learner's answer box and the box that shows the correct answer.
    const char16_t* yourAnswer;
    const char16_t* correctAnswer;
    // The digit selectors of the upper and the lower number.
    std::array<const char16_t*, 2> digitsOf;
    // Shown along the window's foot and told once when the lab's record cannot keep the
    // learner's answers: that they are not being saved, and to tell the teacher.
    const char16_t* notSaved;
    // Where the learners pick their names from a class list: the heading above the list, its
    // last entry, for a teacher's try of which nothing is recorded, and the notice shown along
    // the window's foot when the list the lab names cannot be read.
    const char16_t* chooseName;
    const char16_t* notRecorded;
    const char16_t* rosterUnreadable;
};

// One row per language, by captions::Language, in the caption table's order.
extern const std::array<SpokenWords, languageCount> spokenWordsTable;

// The row of the language whose identifier is exactly the text, or null.
const SpokenWords* spokenWordsFor(QStringView language);

} // namespace captions
