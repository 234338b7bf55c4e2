// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordreader.h"

#include "countedcheck.h"
#include "labnames.h"
#include "recorddays.h"
#include "recordline.h"
#include "report.h"
#include "systemtext.h"

#include <QByteArray>
#include <algorithm>
#include <array>

namespace lab {

namespace {

// Feeds the lines of one record into a Summary and notes in a RecordReading what was not counted.
// readRecord() takes rows from a CsvRowReader, the header first; checkOf() then turns a row into a
// Check, LearnerTallies finds the tally that counts it, and the summary's listener, when there is
// one, hears of it afterwards. A Check only views the row's bytes, so it is used up before the
// next row is asked for. The columns here are the places of a row's fields, in the order checkOf()
// lists its tests; the learner's own column is optional and has no place among them.
enum Column : std::size_t {
    Time,
    User,
    Language,
    Operation,
    First,
    Second,
    Answer,
    Correct,
    Right,
    Seconds
};

// How many names of other accounts a reading keeps to tell.
constexpr qsizetype othersNamed = 3;

// Only the ASCII digits, so that `c - '0'` is right wherever a digit was found.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits from `at`, how many there are.
qsizetype digitsAt(QByteArrayView text, qsizetype at) {
    // `at` may be the text's very end, as after the point of "3.": the answer is then 0, and
    // nothing is read.
    qsizetype end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// "2026-03-14T09:05:02+05:30", as the record writes the time.
bool isTime(QByteArrayView text) {
    // A 'd' takes a digit, '+' takes either sign, and the rest stands for itself. The size counts
    // the closing NUL, hence the 1 taken off: 25 characters. Only the shape is tested, not the
    // range of a month or an hour.
    static constexpr char pattern[] = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != qsizetype(sizeof pattern - 1)) {
        return false;
    }
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char expected = pattern[at];
        const char c = text[at];
        const bool fits = expected == 'd'   ? isDigit(c)
                          : expected == '+' ? c == '+' || c == '-'
                                            : c == expected;
        if (!fits) {
            return false;
        }
    }
    return true;
}

bool isWhole(QByteArrayView text) {
    // Eighteen digits are at most 999999999999999999, which a signed 64-bit number holds; with
    // nineteen, wholeOf() could overflow. A sign or an empty field is refused, leading zeros are
    // not.
    return !text.isEmpty() && text.size() <= 18 && digitsAt(text, 0) == text.size();
}

// A number as the record writes the correct answer ("-3.33"), or as a spreadsheet that saved
// the record again writes a long one ("9.99999998E+017").
bool isNumber(QByteArrayView text) {
    // `at` moves past each part in turn. For "-3.33" it is 1 after the sign, 2 after the whole
    // digits and 5 after the fraction, the text's size.
    qsizetype at = text.startsWith('-') ? 1 : 0;
    qsizetype digits = digitsAt(text, at);
    if (digits == 0) {
        return false;
    }
    at += digits;
    if (at < text.size() && text[at] == '.') {
        digits = digitsAt(text, at + 1);
        if (digits == 0) {
            return false;
        }
        at += 1 + digits;
    }
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        digits = digitsAt(text, at);
        if (digits == 0) {
            return false;
        }
        at += digits;
    }
    // Anything left over makes it no number: "12abc" stops at 2 of 5.
    return at == text.size();
}

// The seconds in tenths: "4.0" as the record writes them, or "4" as a spreadsheet that saved
// the record again writes a whole number. Nothing for anything else.
std::optional<std::int64_t> tenthsOf(QByteArrayView text) {
    const qsizetype whole = digitsAt(text, 0);
    // Fifteen digits leave room for the tenths: multiplied by ten, they are sixteen.
    if (whole == 0 || whole > 15) {
        return std::nullopt;
    }
    std::int64_t tenths = 0;
    for (qsizetype at = 0; at < whole; ++at) {
        tenths = tenths * 10 + (text[at] - '0');
    }
    // Whole seconds become tenths: "12" gives 120, and the digit after the point in "12.7" makes
    // it 127.
    tenths *= 10;
    if (whole == text.size()) {
        return tenths;
    }
    // The size is tested first, so that the point and the digit after it are there to be read.
    // "4." and "4.05" both fail on it.
    if (text.size() != whole + 2 || text[whole] != '.' || !isDigit(text[whole + 1])) {
        return std::nullopt;
    }
    return tenths + (text[whole + 1] - '0');
}

// The index of the name in the table whose written names are given, or nothing.
template <std::size_t Size>
std::optional<std::size_t> indexIn(const std::array<QByteArray, Size>& written,
                                   QByteArrayView text) {
    for (std::size_t index = 0; index < Size; ++index) {
        if (text == written[index]) {
            return index;
        }
    }
    return std::nullopt;
}

// Keeps the table's order, so that an index found by indexIn() is the index in the table too, and
// for an operation its value in the enum.
template <std::size_t Size>
std::array<QByteArray, Size> writtenNames(const std::array<Names, Size>& table) {
    std::array<QByteArray, Size> written;
    for (std::size_t index = 0; index < Size; ++index) {
        written[index] = QByteArray(table[index].written);
    }
    return written;
}

// A line that is a Check: what the summary counts of it.
struct Check {
    // Compared with the file's owner, while the tallies go by the learner: an account may hold
    // Checks of several learners.
    QByteArrayView user;
    QByteArrayView learner; // the name picked from a class list, else the user
    arithmetic::Operation operation;
    bool right;
    std::int64_t tenths;
};

// The Check on the line, or why it is none.
std::optional<Check> checkOf(const std::vector<QByteArrayView>& fields, QString& fault) {
    // Built at the first call and only read afterwards. C++ makes them once even when several
    // threads, each reading a file, arrive here together.
    static const std::array<QByteArray, captions::languageCount> languages =
        writtenNames(languageNames);
    static const std::array<QByteArray, arithmetic::operationCount> operations =
        writtenNames(operationNames);
    // Comes before all else, since everything below takes fields by their column.
    if (!hasRecordWidth(fields.size())) {
        fault = QStringLiteral("it has %1 fields, not %2 or %3")
                    .arg(fields.size())
                    .arg(recordColumns.size())
                    .arg(recordColumns.size() + 1);
        return std::nullopt;
    }
    const std::optional<std::size_t> operation = indexIn(operations, fields[Operation]);
    const std::optional<std::int64_t> tenths = tenthsOf(fields[Seconds]);
    // One entry for each of recordColumns, in the same order: the index of a false entry picks
    // both the field and the column's name for the message. The answer's entry is plainly true, so
    // whatever was typed there is accepted.
    const std::array<bool, recordColumns.size()> valid{
        isTime(fields[Time]),
        !fields[User].isEmpty(),
        indexIn(languages, fields[Language]).has_value(),
        operation.has_value(),
        isWhole(fields[First]),
        isWhole(fields[Second]),
        true,
        isNumber(fields[Correct]),
        fields[Right] == "0" || fields[Right] == "1",
        tenths.has_value(),
    };
    // The first column that fails is the only one told, so a line with a bad time and a bad
    // operation is skipped for its time.
    for (std::size_t column = 0; column < valid.size(); ++column) {
        if (!valid[column]) {
            // Both texts go into one arg() call: a "%2" inside the field is then left as it is,
            // where a second call would take it for a place to fill.
            fault = QStringLiteral("\"%1\" is no %2")
                        .arg(platform::shownText(platform::textOfBytes(fields[column])).left(40),
                             QLatin1StringView(recordColumns[column]));
            return std::nullopt;
        }
    }
    // The learner is outside `valid`, so it is tested by itself; otherwise an empty name would get
    // a tally of its own.
    if (learnerOf(fields).isEmpty()) {
        fault = QStringLiteral("\"\" is no %1").arg(QLatin1StringView(learnerColumn));
        return std::nullopt;
    }
    // Both optionals hold a value here, as `valid` had an entry for each. The index is cast
    // straight to the enum, which works only while operationNames is in the enum's order.
    return Check{fields[User], learnerOf(fields), static_cast<arithmetic::Operation>(*operation),
                 fields[Right] == "1", *tenths};
}

// There is no default, so that a compiler can warn of a fault without words here.
QString faultText(CsvRowReader::Fault fault) {
    switch (fault) {
    case CsvRowReader::Fault::TooLong:
        return QStringLiteral("it is longer than a line of a record can be (%1 bytes)")
            .arg(recordLineLimit);
    case CsvRowReader::Fault::NotUtf8:
        return QStringLiteral("it is not UTF-8 text");
    case CsvRowReader::Fault::QuoteNeverClosed:
        return QStringLiteral("a quote is never closed");
    case CsvRowReader::Fault::TextAfterQuote:
        return QStringLiteral("text follows a closing quote");
    case CsvRowReader::Fault::StrayQuote:
        return QStringLiteral("a stray quote inside a field");
    case CsvRowReader::Fault::StrayCarriageReturn:
        return QStringLiteral("a stray carriage return inside a field");
    }
    return {};
}

// The digits of a field that isWhole() took: at most 18, so the number fits.
std::int64_t wholeOf(QByteArrayView text) {
    std::int64_t value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// What the teacher's pages take of a line that is a Check.
CountedCheck countedOf(const std::vector<QByteArrayView>& fields, arithmetic::Operation operation,
                       bool right, std::int64_t tenths) {
    // The counts of digits go along with the values, as "007" and "7" are both 7 but differ in
    // length. isTime() has made sure of the ten characters of the date.
    return {operation,
            wholeOf(fields[First]),
            wholeOf(fields[Second]),
            static_cast<int>(fields[First].size()),
            static_cast<int>(fields[Second].size()),
            right,
            tenths,
            dayOfDate(fields[Time].first(10))};
}

// The tallies of one learner, by operation, kept while the lines of a file are for that
// learner, as nearly all of them are: the summary is searched only when the learner changes.
class LearnerTallies {
public:
    // Holds on to the summary and to tallies inside it, so the summary must outlive it.
    explicit LearnerTallies(Summary& summary)
        : m_summary(summary) {}

    Tally& of(QByteArrayView learner, arithmetic::Operation operation) {
        if (learner != m_learner) {
            // A copy, because the view is of the current row and this is compared with the rows
            // after it.
            m_learner = learner.toByteArray();
            m_name = platform::textOfBytes(m_learner);
            m_tallies.fill(nullptr);
        }
        Tally*& tally = m_tallies[static_cast<std::size_t>(operation)];
        if (!tally) {
            // The pointer may be kept while other tallies are begun: the summary has them in a
            // std::map, which does not move its elements when it grows.
            tally = &m_summary.tally(m_name, operation);
        }
        return *tally;
    }
    // The learner of the tallies last given.
    const QString& name() const { return m_name; }

private:
    Summary& m_summary;
    // The name as the line's bytes, compared without converting every line; m_name is the same as
    // text, the summary's key.
    QByteArray m_learner;
    QString m_name;
    // Null for an operation not yet met since the learner last changed.
    std::array<Tally*, arithmetic::operationCount> m_tallies{};
};

} // namespace

// A refusal returns before anything is counted. After the header, a row must pass as CSV, as a
// Check, as a whole line, as the owner's and at last with the tally; the first of these it fails
// decides how it is told, and reading goes on until the rows end.
RecordReading readRecord(const CsvRowReader::Source& source, std::size_t file,
                         const std::optional<QString>& owner, Summary& summary) {
    RecordReading reading;
    CsvRowReader rows(source, recordLineLimit);
    // For the reader's End alone. A refusal returns `reading` as it is, its ending still Whole.
    const auto ended = [&] {
        reading.ending = rows.ending();
        reading.endingLine = rows.line();
        return reading;
    };
    const QString header = QString::fromLatin1(recordHeader()).trimmed();
    switch (rows.next()) {
    case CsvRowReader::Step::End:
        // A NUL byte or a failed read before the first row is told as the ending, not as a
        // refusal: what the file holds is not known.
        if (rows.ending() != CsvRowReader::Ending::Whole) {
            return ended();
        }
        if (rows.bytesRead() == 0) {
            reading.refusal = QStringLiteral("it is empty");
            return reading;
        }
        reading.refusal = QStringLiteral("it holds no header \"%1\"").arg(header);
        return reading;
    case CsvRowReader::Step::Fault:
        reading.refusal = QStringLiteral("line 1 is not the header \"%1\"").arg(header);
        return reading;
    case CsvRowReader::Step::Row:
        if (!isRecordHeader(rows.fields())) {
            reading.refusal = QStringLiteral("line 1 is not the header \"%1\"").arg(header);
            return reading;
        }
        break;
    }
    // Converted once, so that each line is compared as bytes.
    const QByteArray ownerName = owner ? owner->toUtf8() : QByteArray();
    LearnerTallies tallies(summary);
    const auto skip = [&](const QString& why) {
        // With seven lines skipped, five are named and skippedLines is 7, from which the caller
        // tells of 2 more.
        if (reading.skipped.size() < skippedLinesNamed) {
            reading.skipped << QStringLiteral("line %1 is skipped: %2").arg(rows.line()).arg(why);
        }
        ++reading.skippedLines;
    };
    for (;;) {
        const CsvRowReader::Step step = rows.next();
        if (step == CsvRowReader::Step::End) {
            return ended();
        }
        if (step == CsvRowReader::Step::Fault) {
            skip(faultText(rows.fault()));
            continue;
        }
        QString fault;
        const std::optional<Check> check = checkOf(rows.fields(), fault);
        if (!check) {
            skip(fault);
            continue;
        }
        // Orlimo writes every line whole, its line feed with it: one without is cut short.
        if (!rows.rowEndsWithLineBreak()) {
            // checkOf() cannot notice this: seconds of "12.5" cut to "12" still pass, as 120
            // tenths in place of 125.
            skip(QStringLiteral("it is cut short, with no line feed at its end"));
            continue;
        }
        // Asked only of a line already found to be a Check. Such a line is counted in othersLines
        // and not among the skipped ones.
        if (owner && check->user != ownerName) {
            if (reading.othersLines == 0) {
                // Must come before the count goes up, as zero is what marks the first.
                reading.firstOthersLine = rows.line();
            }
            ++reading.othersLines;
            const QString name = platform::shownText(platform::textOfBytes(check->user));
            // Names are compared as they are shown, and each is kept once. A fourth name is left
            // out, though its lines are still counted.
            if (reading.othersNames.size() < othersNamed && !reading.othersNames.contains(name)) {
                reading.othersNames << name;
            }
            continue;
        }
        // of() comes first for the listener's sake too: it sets the learner that tallies.name()
        // gives below.
        if (!tallies.of(check->learner, check->operation)
                 .count(check->right, check->tenths, file)) {
            skip(QStringLiteral("it is one more different time over %1 seconds than the report "
                                "keeps for one learner (%2)")
                     .arg(Tally::shortTenths / 10)
                     .arg(Tally::longTimesLimit));
        } else if (CheckListener* listener = summary.listener()) {
            // Reached only when the tally took the Check, so the listener and the summary count
            // the same ones.
            listener->counted(tallies.name(), countedOf(rows.fields(), check->operation,
                                                        check->right, check->tenths));
        }
    }
}

} // namespace lab
