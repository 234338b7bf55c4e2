// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordline.h"

#include "csv.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace lab {

QByteArray recordHeader(bool withLearner) {
    QStringList names;
    for (const char* name : recordColumns) {
        names << QLatin1StringView(name);
    }
    if (withLearner) {
        names << QLatin1StringView(learnerColumn);
    }
    return csvRow(names);
}

QByteArray recordLine(const RecordEntry& entry) {
    QByteArray line = csvRow(
        {isoTime(entry.checkedAt), entry.user, entry.language, entry.operation, entry.first,
         entry.second, spreadsheetSafe(entry.answer), entry.correct,
         entry.right ? QStringLiteral("1") : QStringLiteral("0"), secondsText(entry.milliseconds)});
    if (entry.learner) {
        line.chop(1); // its line feed, which goes after the learner
        line +=
            ",\"" + QString(*entry.learner).replace(u'"', QStringLiteral("\"\"")).toUtf8() + "\"\n";
    }
    return line;
}

bool isRecordHeader(const std::vector<QByteArrayView>& fields) {
    if (!hasRecordWidth(fields.size()) ||
        (fields.size() > learnerField && fields[learnerField] != QByteArrayView(learnerColumn))) {
        return false;
    }
    return std::equal(
        recordColumns.begin(), recordColumns.end(), fields.begin(),
        [](const char* name, QByteArrayView field) { return field == QByteArrayView(name); });
}

bool hasRecordWidth(std::size_t fields) {
    return fields == recordColumns.size() || fields == recordColumns.size() + 1;
}

QByteArrayView learnerOf(const std::vector<QByteArrayView>& fields) {
    return fields.size() > learnerField ? fields[learnerField] : fields[userField];
}

QString isoTime(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString secondsText(std::int64_t milliseconds) {
    const std::int64_t tenths = recordedTenths(milliseconds);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

std::int64_t recordedTenths(std::int64_t milliseconds) {
    return (std::max<std::int64_t>(milliseconds, 0) + 50) / 100;
}

QString spreadsheetSafe(const QString& answer) {
    // What spreadsheets start a formula with (also in their full-width forms, which some of
    // them read the same way); a tab or carriage return before one is trimmed away on import.
    static const QRegularExpression formula(
        QStringLiteral("^[ \\t\\r]*[=+\\-@\\x{FF1D}\\x{FF0B}\\x{FF0D}\\x{FF20}]|^[\\t\\r]"));
    // A number with its sign, as a learner types a negative answer, is read as that number.
    static const QRegularExpression signedNumber(
        QStringLiteral("^ *[+\\-]?[0-9]+(\\.[0-9]*)?\\s*$"));
    if (formula.match(answer).hasMatch() && !signedNumber.match(answer).hasMatch()) {
        return u'\'' + answer;
    }
    return answer;
}

} // namespace lab
