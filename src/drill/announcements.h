// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentences a screen reader is given, as plain text in the window's language: the problem,
// the result of a Check, the marks, what to type after a wrong answer in practice and the news
// of a change of language, in words a child follows. Each is empty for a language the window has no
// words for. Numbers are ASCII digits and a minus sign is a word; no sentence holds a sign a speech
// set-up would name aloud.
#pragma once

#include "operation.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace drill {

// "40 times 2": the two numbers as their labels show them, with the operation's sign in words.
QString problemSentence(QStringView language, arithmetic::Operation operation, QStringView first,
                        QStringView second);

// "1 right out of 2, 50 percent": the marks line in words.
QString marksSentence(QStringView language, std::int32_t correctAnswers, std::int64_t attempts);

// "Wrong. Answer 16. Marks Obtained, 1 right out of 2, 50 percent." in the language: the
// verdict, the caption of the correct answer with the answer as its box shows it, and the
// caption of the marks with the marks in words.
QString checkedAnnouncement(QStringView language, bool right, QStringView correctAnswerText,
                            std::int32_t correctAnswers, std::int64_t attempts);

// "Wrong. Answer 56. Type 56." in the language: after a wrong answer in practice, the verdict,
// the caption of the correct answer with the answer as its box shows it, and what to type.
QString correctionAnnouncement(QStringView language, QStringView correctAnswerText);

// "हिन्दी. 40 गुणा 2.": the name of the language the window has changed to, as its option
// shows it, and the problem in that language.
QString languageAnnouncement(QStringView languageName, QStringView problem);

} // namespace drill
