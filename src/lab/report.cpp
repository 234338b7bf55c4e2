// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report.h"

#include "countedcheck.h"
#include "csv.h"
#include "drillmath.h"
#include "labnames.h"
#include "recordline.h"
#include "systemtext.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace lab {

namespace {

// Keeps tallies by learner and operation, and writes them out as a table for a terminal or as CSV.
// Summary's map sets the order of every output: rows() and sourceRows() walk it into plain rows,
// for which tableOf() and csvOf() pick the fitting cellsOf(). Both rewrite cell 0 as a learner's
// name, so the learner must stay first. A summary filled apart is joined by takeFrom(), once
// sharesLearnerWith() has found no learner in common. An operation's value serves as its index in
// operationNames.
QString operationText(arithmetic::Operation operation) {
    return writtenName(operationNames[static_cast<std::size_t>(operation)]);
}

// A count over 2147483647 is held there, as the cast to 32 bits would otherwise wrap it.
QString percentage(const ReportRow& row) {
    return arithmetic::percentageRight(
        static_cast<std::int32_t>(std::min<std::int64_t>(row.right, INT_MAX)), row.problems);
}

// 127 gives "12.7" and 5 gives "0.5". The tenths must not be negative, or the remainder would
// bring a second sign.
QString tenthsText(std::int64_t tenths) {
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// A learner's name is whatever a record file says: what cannot be seen or turns the text
// around is written out, so that a terminal runs nothing of it and two names that look alike
// are told apart.
QString shownName(const QString& learner) {
    return platform::shownText(learner);
}

// The lines aligned in columns two spaces apart: names, signs and paths to the left, figures
// to the right, as a written table has them.
QString alignedTable(const std::vector<QStringList>& lines, const std::vector<bool>& leftAligned) {
    // All lines are measured before one is padded, the column names among them. No line may have
    // more cells than leftAligned has entries, since both vectors are indexed by the cell's
    // column.
    std::vector<qsizetype> widths(leftAligned.size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column) {
            const auto at = static_cast<std::size_t>(column);
            widths[at] = std::max(widths[at], line[column].size());
        }
    }
    QString table;
    for (const QStringList& line : lines) {
        QStringList padded;
        for (qsizetype column = 0; column < line.size(); ++column) {
            const auto at = static_cast<std::size_t>(column);
            padded << (leftAligned[at] ? line[column].leftJustified(widths[at])
                                       : line[column].rightJustified(widths[at]));
        }
        // Trimming removes the padding after a left-aligned last column, such as the file's path.
        // It works on the front as well, so the first column has to be left-aligned to keep its
        // place.
        table += padded.join(QStringLiteral("  ")).trimmed() + u'\n';
    }
    return table;
}

// The cells' order is that of the column names in reportTable() and reportCsv(), and changes only
// together with them. The learner is left raw for the caller to make visible.
QStringList cellsOf(const ReportRow& row) {
    return {row.learner,
            operationText(row.operation),
            QString::number(row.problems),
            QString::number(row.right),
            percentage(row),
            tenthsText(row.medianTenths)};
}

// The path is made visible here already, as the callers treat only the first cell.
QStringList cellsOf(const SourceRow& row) {
    return {row.learner, operationText(row.operation), QString::number(row.problems),
            platform::shownBytes(row.file)};
}

// With no rows, the line of column names still comes out.
template <typename Row>
QString tableOf(const std::vector<Row>& rows, const QStringList& names,
                const std::vector<bool>& leftAligned) {
    std::vector<QStringList> lines{names};
    for (const Row& row : rows) {
        QStringList cells = cellsOf(row);
        cells[0] = shownName(cells[0]);
        lines.push_back(cells);
    }
    return alignedTable(lines, leftAligned);
}

// The name is made visible first and guarded against formulas second, so that the guard judges the
// very text that is written.
template <typename Row> QByteArray csvOf(const std::vector<Row>& rows, const QStringList& names) {
    QByteArray csv = csvRow(names);
    for (const Row& row : rows) {
        QStringList cells = cellsOf(row);
        // A learner's file is theirs to edit, and their name could be made into a formula.
        cells[0] = spreadsheetSafe(shownName(cells[0]));
        csv += csvRow(cells);
    }
    return csv;
}

} // namespace

Tally& Summary::tally(const QString& learner, arithmetic::Operation operation) {
    // Asking is enough to create an empty tally, and with it a row in the report. The reference
    // stays good while others are added, which LearnerTallies relies on.
    return m_tallies[{learner, operation}];
}

bool Summary::sharesLearnerWith(const Summary& other) const {
    for (const auto& [key, tally] : other.m_tallies) {
        // The operation of value 0 sorts first, so this lands on the learner's first entry under
        // whatever operation. A learner with only additions there and only divisions here is thus
        // found as shared.
        const auto found = m_tallies.lower_bound({key.first, arithmetic::Operation{}});
        if (found != m_tallies.end() && found->first.first == key.first) {
            return true;
        }
    }
    return false;
}

void Summary::takeFrom(Summary& other) {
    // Moves the entries without copying. A key present in both would stay behind in `other`, its
    // Checks missing here, which is why the learners must be different ones.
    m_tallies.merge(other.m_tallies);
    if (m_listener && other.m_listener) {
        m_listener->takeFrom(*other.m_listener);
    }
}

std::vector<ReportRow> Summary::rows() const {
    std::vector<ReportRow> rows;
    // The map goes by the codes of the characters, not by a language's alphabet: "Zoe" comes
    // before "anna".
    for (const auto& [key, tally] : m_tallies) {
        rows.push_back(
            {key.first, key.second, tally.problems(), tally.right(), tally.medianTenths()});
    }
    return rows;
}

std::vector<SourceRow> Summary::sourceRows(const std::vector<QByteArray>& files) const {
    std::vector<SourceRow> rows;
    for (const auto& [key, tally] : m_tallies) {
        for (const Tally::Source& source : tally.sources()) {
            // A learner with Checks from two files gets two rows for the operation. The source is
            // the number readRecord() was given for the file, so `files` must be numbered alike;
            // at() throws for a number beyond it.
            rows.push_back({key.first, key.second, source.problems, files.at(source.source)});
        }
    }
    return rows;
}

QString reportTable(const std::vector<ReportRow>& rows) {
    // One flag for each column name, true for text and false for figures.
    return tableOf(rows,
                   {QStringLiteral("learner"), QStringLiteral("operation"),
                    QStringLiteral("problems"), QStringLiteral("right"), QStringLiteral("% right"),
                    QStringLiteral("median seconds")},
                   {true, true, false, false, false, false});
}

QByteArray reportCsv(const std::vector<ReportRow>& rows) {
    // These names have no spaces or signs, unlike the table's, but stand for the same cells in the
    // same order.
    return csvOf(rows, {QStringLiteral("learner"), QStringLiteral("operation"),
                        QStringLiteral("problems"), QStringLiteral("right"),
                        QStringLiteral("percent_right"), QStringLiteral("median_seconds")});
}

QString sourcesTable(const std::vector<SourceRow>& rows) {
    return tableOf(rows,
                   {QStringLiteral("learner"), QStringLiteral("operation"),
                    QStringLiteral("problems"), QStringLiteral("file")},
                   {true, true, false, true});
}

QByteArray sourcesCsv(const std::vector<SourceRow>& rows) {
    return csvOf(rows, {QStringLiteral("learner"), QStringLiteral("operation"),
                        QStringLiteral("problems"), QStringLiteral("file")});
}

} // namespace lab
