// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One line of a record: an answer checked, with when, by whom, the problem, what the learner
// typed, whether it was right and how long it took, as a row of CSV; and, where the learners
// pick their names from a class list, the name picked, in a column of its own at the end.
#pragma once

#include "drillmath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lab {

// The record's columns, in order; its first line names them.
inline constexpr std::array<const char*, 10> recordColumns{
    "time",   "user",   "language", "operation", "first",
    "second", "answer", "correct",  "right",     "seconds"};
// The column after them in a record kept with a class list: the learner's name as picked.
// Readers take a line of either width from a file of either header, so a record begun before
// the class list came and the lines added since are read together.
inline constexpr const char* learnerColumn = "learner";
inline constexpr std::size_t userField = 1;
inline constexpr std::size_t learnerField = recordColumns.size();

// The most bytes a line of a record can take, its line feed and the line breaks inside its
// quotes included: an answer of the window's longest, every character four bytes of UTF-8 (a
// quote, doubled, or a line break a spreadsheet wrote as CR LF takes fewer), in quotes with an
// apostrophe in front, and room to spare for the other columns, the login name among them.
inline constexpr qsizetype recordLineLimit = 4 * arithmetic::answerLengthLimit + 3 + 4096;

struct RecordEntry {
    QDateTime checkedAt; // local time, with its offset
    QString user;
    QString language;  // the English name: "Gujarati"
    QString operation; // "+", "-", "x" or "/"
    QString first;     // the two numbers and the correct answer in ASCII digits: "37", "3.33"
    QString second;
    QString answer; // exactly as typed
    QString correct;
    bool right = false;
    std::int64_t milliseconds = 0; // from the problem shown to the Check
    // The name picked from the class list; none where there is no list.
    std::optional<QString> learner;
};

// The header line, with its line feed; with the learner's column for a record kept with a class
// list.
QByteArray recordHeader(bool withLearner = false);
// The entry's line, with its line feed. The learner's name is always quoted, so that a line cut
// short inside it is never taken for a whole one.
QByteArray recordLine(const RecordEntry& entry);

// Whether the fields are those of a header, with or without the learner's column.
bool isRecordHeader(const std::vector<QByteArrayView>& fields);
// Whether a row has as many fields as a line of either width.
bool hasRecordWidth(std::size_t fields);
// Whose Checks a line of either width holds: its learner where it has that column, else its
// user; the row must have a record's width.
QByteArrayView learnerOf(const std::vector<QByteArrayView>& fields);

// "2026-03-14T09:05:02+05:30": ISO 8601 to the second, the offset always written as hours and
// minutes ("+00:00" at UTC).
QString isoTime(const QDateTime& time);
// Tenths of a second, rounded half up: 2049 ms is "2.0", 2050 ms is "2.1".
QString secondsText(std::int64_t milliseconds);
// The same tenths as a number: 20 and 21.
std::int64_t recordedTenths(std::int64_t milliseconds);
// The typed answer as a spreadsheet shows it as text: one that a spreadsheet would take for a
// formula (it starts with "=", "+", "-", "@", a tab or a carriage return, perhaps after
// spaces, and is not simply a signed number) gets an apostrophe in front.
QString spreadsheetSafe(const QString& answer);

} // namespace lab
