// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the records the teacher's report reads, which their learners can edit. The bytes are
// read as a record: a text taken for one gives a summary whose figures add up and whose CSV
// reads back. Then the bytes' lines are written as rows of CSV and must read back as the
// same fields.
#include "check.h"
#include "csv.h"
#include "report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    lab::Summary summary;
    if (!summary.add(bytes)) {
        const std::vector<lab::ReportRow> rows = summary.rows();
        std::int64_t problems = 0;
        for (const lab::ReportRow& row : rows) {
            CHECK(row.problems > 0 && row.right >= 0 && row.right <= row.problems);
            CHECK(row.medianTenths >= 0);
            problems += row.problems;
        }
        // A row ends with a line feed unless it is the last; the header has one before them.
        CHECK(problems <= bytes.count(QByteArrayView("\n")));
        QString fault;
        const auto csv = lab::csvRows(lab::reportCsv(rows), fault);
        CHECK(csv && csv->size() == rows.size() + 1);
        for (const lab::CsvRow& row : *csv) {
            CHECK(row.fields.size() == 6);
        }
        CHECK(!lab::reportTable(rows).isEmpty());
    }

    // Any fields at all, line breaks, quotes and commas included, come back as written.
    const QStringList fields = QString::fromUtf8(bytes).split(u'\t');
    QString fault;
    const auto back = lab::csvRows(lab::csvRow(fields), fault);
    CHECK(back && back->size() == 1 && back->front().fields == fields);
    return 0;
}
