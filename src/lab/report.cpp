// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report.h"

#include "csv.h"
#include "drillmath.h"
#include "labnames.h"
#include "recordline.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <climits>

namespace lab {

namespace {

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

// What each column of a record line must hold: what Orlimo writes, nothing else.
bool columnValid(std::size_t column, const QString& text) {
    static const QRegularExpression time(QRegularExpression::anchoredPattern(QStringLiteral(
        "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}")));
    static const QRegularExpression whole(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,18}")));
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    static const QRegularExpression seconds(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,15}\\.[0-9]")));
    const auto named = [&](const auto& table) {
        return std::ranges::any_of(table,
                                   [&](const Names& names) { return text == writtenName(names); });
    };
    switch (column) {
    case Time:
        return time.match(text).hasMatch();
    case User:
        return !text.isEmpty();
    case Language:
        return named(languageNames);
    case Operation:
        return named(operationNames);
    case First:
    case Second:
        return whole.match(text).hasMatch();
    case Correct:
        return number.match(text).hasMatch();
    case Right:
        return text == u"0" || text == u"1";
    case Seconds:
        return seconds.match(text).hasMatch();
    default:
        return true;
    }
}

std::size_t operationIndex(const QString& sign) {
    for (std::size_t index = 0; index < operationNames.size(); ++index) {
        if (sign == writtenName(operationNames[index])) {
            return index;
        }
    }
    return 0;
}

std::int64_t tenthsOf(const QString& seconds) {
    QString digits = seconds;
    digits.remove(u'.');
    return digits.toLongLong();
}

std::int64_t median(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle] + 1) / 2;
}

QString percentage(const ReportRow& row) {
    return arithmetic::percentageRight(
        static_cast<std::int32_t>(std::min<std::int64_t>(row.right, INT_MAX)), row.problems);
}

QString tenthsText(std::int64_t tenths) {
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// A learner's name is whatever the record file says, and a learner can edit their own file:
// control characters would be a terminal's commands, so they are shown as replacement marks.
QString printable(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) {
            c = QChar::ReplacementCharacter;
        }
    }
    return text;
}

QStringList cellsOf(const ReportRow& row) {
    return {row.learner,
            writtenName(operationNames[static_cast<std::size_t>(row.operation)]),
            QString::number(row.problems),
            QString::number(row.right),
            percentage(row),
            tenthsText(row.medianTenths)};
}

} // namespace

std::optional<QString> Summary::add(QByteArrayView record) {
    QStringList header;
    for (const char* name : recordColumns) {
        header << QLatin1StringView(name);
    }
    // Told first, so that a file of another kind is named as such, not by its first quote.
    QByteArrayView firstLine = record.first(std::max<qsizetype>(record.indexOf('\n'), 0));
    if (firstLine.endsWith('\r')) {
        firstLine.chop(1);
    }
    if (firstLine != header.join(u',').toLatin1()) {
        return QStringLiteral("line 1 is not the header \"%1\"").arg(header.join(u','));
    }
    QString fault;
    const std::optional<std::vector<CsvRow>> rows = csvRows(record, fault);
    if (!rows) {
        return fault;
    }
    std::map<std::pair<QString, std::size_t>, Tally> added;
    for (auto row = rows->begin() + 1; row != rows->end(); ++row) {
        if (row->fields.size() != header.size()) {
            return QStringLiteral("line %1 has %2 fields, not %3")
                .arg(row->line)
                .arg(row->fields.size())
                .arg(header.size());
        }
        for (std::size_t column = 0; column < recordColumns.size(); ++column) {
            const QString& text = row->fields[static_cast<qsizetype>(column)];
            if (!columnValid(column, text)) {
                return QStringLiteral("line %1: \"%2\" is no %3")
                    .arg(row->line)
                    .arg(printable(text).left(40), QLatin1StringView(recordColumns[column]));
            }
        }
        Tally& tally = added[{row->fields[User], operationIndex(row->fields[Operation])}];
        tally.right += row->fields[Right] == u"1" ? 1 : 0;
        tally.tenths.push_back(tenthsOf(row->fields[Seconds]));
    }
    for (auto& [key, tally] : added) {
        Tally& kept = m_tallies[key];
        kept.right += tally.right;
        kept.tenths.insert(kept.tenths.end(), tally.tenths.begin(), tally.tenths.end());
    }
    return std::nullopt;
}

std::vector<ReportRow> Summary::rows() const {
    std::vector<ReportRow> rows;
    for (const auto& [key, tally] : m_tallies) {
        rows.push_back({key.first, static_cast<arithmetic::Operation>(key.second),
                        static_cast<std::int64_t>(tally.tenths.size()), tally.right,
                        median(tally.tenths)});
    }
    return rows;
}

QString reportTable(const std::vector<ReportRow>& rows) {
    const QStringList names{QStringLiteral("learner"),  QStringLiteral("operation"),
                            QStringLiteral("problems"), QStringLiteral("right"),
                            QStringLiteral("% right"),  QStringLiteral("median seconds")};
    std::vector<QStringList> lines{names};
    for (const ReportRow& row : rows) {
        QStringList cells = cellsOf(row);
        cells[0] = printable(cells[0]);
        lines.push_back(cells);
    }
    std::vector<qsizetype> widths(static_cast<std::size_t>(names.size()), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column) {
            std::size_t at = static_cast<std::size_t>(column);
            widths[at] = std::max(widths[at], line[column].size());
        }
    }
    QString table;
    for (const QStringList& line : lines) {
        QStringList padded;
        for (qsizetype column = 0; column < line.size(); ++column) {
            const qsizetype width = widths[static_cast<std::size_t>(column)];
            // Names and signs to the left, figures to the right, as a written table has them.
            padded << (column < 2 ? line[column].leftJustified(width)
                                  : line[column].rightJustified(width));
        }
        table += padded.join(QStringLiteral("  ")).trimmed() + u'\n';
    }
    return table;
}

QByteArray reportCsv(const std::vector<ReportRow>& rows) {
    QByteArray csv = csvRow({QStringLiteral("learner"), QStringLiteral("operation"),
                             QStringLiteral("problems"), QStringLiteral("right"),
                             QStringLiteral("percent_right"), QStringLiteral("median_seconds")});
    for (const ReportRow& row : rows) {
        QStringList cells = cellsOf(row);
        // A learner's file is theirs to edit, and their name could be made into a formula.
        cells[0] = spreadsheetSafe(cells[0]);
        csv += csvRow(cells);
    }
    return csv;
}

} // namespace lab
