// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's summary of records: for each learner and operation, the problems checked,
// how many were right, the percentage right and the median time to a Check.
#pragma once

#include "operation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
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

class Summary {
public:
    // Adds the lines of one record. Returns why the text is no record, with the line at fault,
    // and then adds none of it.
    std::optional<QString> add(QByteArrayView record);
    // By learner (in the order of their names), then by operation (in the window's order).
    std::vector<ReportRow> rows() const;

private:
    struct Tally {
        std::int64_t right = 0;
        std::vector<std::int64_t> tenths;
    };
    std::map<std::pair<QString, std::size_t>, Tally> m_tallies;
};

// The rows as a table with a line of column names, aligned for a terminal.
QString reportTable(const std::vector<ReportRow>& rows);
// The rows as CSV with a header line.
QByteArray reportCsv(const std::vector<ReportRow>& rows);

} // namespace lab
