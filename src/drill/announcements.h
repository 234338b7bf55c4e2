// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told after a Check, as plain text in the window's language: the
// verdict, the correct answer and the marks, in words a child follows.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace drill {

// "Wrong. Answer 16. Marks Obtained: 1 right out of 2, 50 percent." in the language: the
// verdict, the caption of the correct answer with the answer as its box shows it, and the
// caption of the marks with the marks in words. Empty for a language the window has no
// captions for.
QString checkedAnnouncement(QStringView language, bool right, QStringView correctAnswerText,
                            std::int32_t correctAnswers, std::int64_t attempts);

} // namespace drill
