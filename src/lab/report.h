// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's summary of records: for each learner and operation, the problems checked,
// how many were right, the percentage right and the median time to a Check; and, asked for,
// which files each learner's Checks came from.
#pragma once

#include "operation.h"
#include "tally.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace lab {

struct ReportRow {
    QString learner;
    arithmetic::Operation operation = arithmetic::Operation::Add;
    std::int64_t problems = 0;
    std::int64_t right = 0;
    // The median of the seconds in tenths; between two middle values, halfway rounded up.
    std::int64_t medianTenths = 0;
};

// The Checks of a learner and operation that came from one file.
struct SourceRow {
    QString learner;
    arithmetic::Operation operation = arithmetic::Operation::Add;
    std::int64_t problems = 0;
    QByteArray file; // its path, as the system gives it
};

class CheckListener;

class Summary {
public:
    // A summary that hands each Check it counts to the listener too, when there is one.
    explicit Summary(CheckListener* listener = nullptr)
        : m_listener(listener) {}

    // The tally of the learner under the operation, begun when first asked for.
    Tally& tally(const QString& learner, arithmetic::Operation operation);
    // By learner (in the order of their names), then by operation (in the window's order).
    std::vector<ReportRow> rows() const;
    // In the same order, then by file in the order they were read; `files` are the paths of
    // the files by their number.
    std::vector<SourceRow> sourceRows(const std::vector<QByteArray>& files) const;
    CheckListener* listener() const { return m_listener; }
    // Whether any learner counted in `other` is counted here too.
    bool sharesLearnerWith(const Summary& other) const;
    // Takes over the tallies of `other`, whose learners are none of this one's, and what its
    // listener heard.
    void takeFrom(Summary& other);

private:
    CheckListener* m_listener;
    std::map<std::pair<QString, arithmetic::Operation>, Tally> m_tallies;
};

// The rows as a table with a line of column names, aligned for a terminal.
QString reportTable(const std::vector<ReportRow>& rows);
// The rows as CSV with a header line.
QByteArray reportCsv(const std::vector<ReportRow>& rows);
// Which files the rows came from, as a table and as CSV.
QString sourcesTable(const std::vector<SourceRow>& rows);
QByteArray sourcesCsv(const std::vector<SourceRow>& rows);

} // namespace lab
