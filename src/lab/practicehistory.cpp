// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicehistory.h"

#include "labnames.h"
#include "practicestate.h"
#include "recordline.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include "safefolder.h"
#endif

namespace lab {

namespace {

// Replays a record's rows into a practice state. The overloads that take a path open the file and
// wrap it as a byte source, and those without a learner pass the user in that place, so one loop
// does the reading for them all. It goes on only after a valid header, then hands each row to
// addRow, which filters by user and learner, parses the fields strictly and adds the Check. Rows
// go in as they are read, in file order.
enum Column : std::size_t {
    User = 1,
    Operation = 3,
    First = 4,
    Second = 5,
    Right = 8,
    Seconds = 9
};

// A whole number of at most the digits given, ASCII digits only.
std::optional<std::int64_t> wholeNumber(QByteArrayView text, qsizetype mostDigits) {
    // The bound also keeps the sum below from overflowing: the callers ask for at most 18 digits,
    // and 64 bits hold any such number. A sign is refused, while leading zeros pass.
    if (text.isEmpty() || text.size() > mostDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "12.3" as 123 tenths.
std::optional<std::int64_t> tenthsIn(QByteArrayView text) {
    // Three characters is the shortest form, "0.5"; ".5" and "12.34" are refused.
    if (text.size() < 3 || text[text.size() - 2] != '.') {
        return std::nullopt;
    }
    const std::optional<std::int64_t> whole = wholeNumber(text.first(text.size() - 2), 15);
    const std::optional<std::int64_t> tenth = wholeNumber(text.last(1), 1);
    if (!whole || !tenth) {
        return std::nullopt;
    }
    return *whole * 10 + *tenth;
}

// The index in operationNames becomes the enum's value, so the table must keep the order of
// arithmetic::Operation.
std::optional<arithmetic::Operation> operationWritten(QByteArrayView sign) {
    for (std::size_t index = 0; index < operationNames.size(); ++index) {
        if (sign == QByteArrayView(operationNames[index].written)) {
            return static_cast<arithmetic::Operation>(index);
        }
    }
    return std::nullopt;
}

// Adds the row's Check when it is one of the learner's on the user's account, whole as Orlimo
// writes it.
void addRow(const CsvRowReader& rows, QByteArrayView user, QByteArrayView learner,
            arithmetic::PracticeState& state) {
    const std::vector<QByteArrayView>& fields = rows.fields();
    // The width is checked first, since the indexing and learnerOf after it rely on it.
    if (!hasRecordWidth(fields.size()) || fields[User] != user || learnerOf(fields) != learner ||
        !rows.rowEndsWithLineBreak()) {
        return;
    }
    const std::optional<arithmetic::Operation> operation = operationWritten(fields[Operation]);
    const std::optional<std::int64_t> first = wholeNumber(fields[First], 18);
    // The window's lower number is below 10^9.
    const std::optional<std::int64_t> second = wholeNumber(fields[Second], 9);
    const std::optional<std::int64_t> tenths = tenthsIn(fields[Seconds]);
    const QByteArrayView right = fields[Right];
    // One unreadable field drops the whole row, such as a first number of "3.33".
    if (operation && first && second && tenths && (right == "1" || right == "0")) {
        // Nine digits reach at most 999,999,999, so the narrowing loses nothing.
        state.add({*operation, *first, static_cast<std::int32_t>(*second)}, right == "1", *tenths);
    }
}

} // namespace

void addPractisedChecks(const CsvRowReader::Source& source, const QString& user,
                        const QString& learner, arithmetic::PracticeState& state) {
    CsvRowReader rows(source, recordLineLimit);
    // This takes the header off the source, so the loop starts at the first row after it.
    if (rows.next() != CsvRowReader::Step::Row || !isRecordHeader(rows.fields())) {
        return;
    }
    const QByteArray name = user.toUtf8();
    const QByteArray learnerName = learner.toUtf8();
    for (;;) {
        switch (rows.next()) {
        case CsvRowReader::Step::End:
            return;
        case CsvRowReader::Step::Fault:
            // Leaves only the switch: the row is skipped and reading goes on.
            break;
        case CsvRowReader::Step::Row:
            addRow(rows, name, learnerName, state);
            break;
        }
    }
}

void addPractisedChecks(const CsvRowReader::Source& source, const QString& user,
                        arithmetic::PracticeState& state) {
    // A line with a learner's column then counts only if the name in it equals the user's.
    addPractisedChecks(source, user, user, state);
}

void addPractisedChecks(const QString& recordPath, const QString& user,
                        arithmetic::PracticeState& state) {
    addPractisedChecks(recordPath, user, user, state);
}

void addPractisedChecks(const QString& recordPath, const QString& user, const QString& learner,
                        arithmetic::PracticeState& state) {
#ifdef Q_OS_UNIX
    platform::FileResult<platform::SafeFile> file = platform::SafeFolder::asGiven().openToRead(
        QFile::encodeName(recordPath), platform::Owners::User);
    if (!file) {
        return;
    }
    // The source borrows the open file, which outlives this call; a failed read is passed on as
    // -1.
    addPractisedChecks(
        [&file](char* into, qsizetype room) -> qsizetype {
            const platform::FileResult<qsizetype> got = file->readSome(into, room);
            return got ? *got : -1;
        },
        user, learner, state);
#else
    (void)recordPath;
    (void)user;
    (void)learner;
    (void)state;
#endif
}

} // namespace lab
