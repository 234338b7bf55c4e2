// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the records the teacher's report reads, which their learners can edit. The bytes are
// read as a record, in reads whose sizes the input's first byte sets: the summary's figures
// add up, its CSV reads back, and nothing counted or passed over exceeds the lines there are.
// Where the whole text is CSV, the row reader finds the rows the whole-text reader finds. Then
// the bytes' lines are written as rows of CSV and must read back as the same fields.
#include "check.h"
#include "csv.h"
#include "csvrowreader.h"
#include "recordreader.h"
#include "report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

lab::CsvRowReader::Source sourceOf(const QByteArray& bytes, qsizetype step) {
    return [&bytes, step, given = qsizetype(0)](char* into, qsizetype room) mutable {
        const qsizetype count = std::min({room, step, bytes.size() - given});
        std::memcpy(into, bytes.constData() + given, std::size_t(count));
        given += count;
        return count;
    };
}

void readAsRecord(const QByteArray& bytes, qsizetype step) {
    lab::Summary summary;
    const lab::RecordReading reading = lab::readRecord(sourceOf(bytes, step), 0, {}, summary);
    const std::vector<lab::ReportRow> rows = summary.rows();
    std::int64_t problems = 0;
    for (const lab::ReportRow& row : rows) {
        CHECK(row.problems > 0 && row.right >= 0 && row.right <= row.problems);
        CHECK(row.medianTenths >= 0);
        problems += row.problems;
    }
    // Every Check counted, and every line passed over, ended with a line feed of its own.
    CHECK(problems + reading.skippedLines <= bytes.count('\n') + 1);
    CHECK(reading.skipped.size() <= lab::skippedLinesNamed);
    CHECK(!reading.refusal || rows.empty());
    QString fault;
    const auto csv = lab::csvRows(lab::reportCsv(rows), fault);
    CHECK(csv && csv->size() == rows.size() + 1);
    for (const lab::CsvRow& row : *csv) {
        CHECK(row.fields.size() == 6);
    }
    CHECK(!lab::reportTable(rows).isEmpty());
}

// The rows the row reader finds, as the whole-text reader gives them.
void sameRows(const QByteArray& bytes, qsizetype step) {
    QString fault;
    const auto whole = lab::csvRows(bytes, fault);
    if (!whole || bytes.contains('\0') || bytes.startsWith("\xEF\xBB\xBF")) {
        return;
    }
    lab::CsvRowReader reader(sourceOf(bytes, step), bytes.size() + 1);
    for (const lab::CsvRow& row : *whole) {
        CHECK(reader.next() == lab::CsvRowReader::Step::Row);
        CHECK(reader.line() == row.line);
        CHECK(qsizetype(reader.fields().size()) == row.fields.size());
        for (std::size_t field = 0; field < reader.fields().size(); ++field) {
            CHECK(reader.fields()[field] == row.fields[qsizetype(field)].toUtf8());
        }
    }
    CHECK(reader.next() == lab::CsvRowReader::Step::End);
    CHECK(reader.ending() == lab::CsvRowReader::Ending::Whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype step = 1 + data[0] % 16;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    readAsRecord(bytes, step);
    sameRows(bytes, step);

    // Any fields at all, line breaks, quotes and commas included, come back as written.
    const QStringList fields = QString::fromUtf8(bytes).split(u'\t');
    QString fault;
    const auto back = lab::csvRows(lab::csvRow(fields), fault);
    CHECK(back && back->size() == 1 && back->front().fields == fields);
    return 0;
}
