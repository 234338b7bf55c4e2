// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Comma-separated values as RFC 4180 quotes them, in UTF-8: rows written with a line feed at
// their end, and read back with a line feed or a carriage return and line feed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lab {

// The row as one line of CSV, its line feed included. A field that holds a comma, a quote, a
// line break, a semicolon or a tab is put in quotes, its quotes doubled; its line breaks stay
// inside the quotes. Semicolons and tabs need no quotes in CSV, but the import of a spreadsheet
// may take either for a separator too (LibreOffice's dialog ticks both), and quotes keep the
// field whole there.
QByteArray csvRow(const QStringList& fields);

struct CsvRow {
    qsizetype line; // where the row begins, from 1
    QStringList fields;
};

// The rows of the text, or nothing with the fault in `fault` (its line number included) when
// the text is not UTF-8 or not CSV. An empty last line is no row.
std::optional<std::vector<CsvRow>> csvRows(QByteArrayView text, QString& fault);

} // namespace lab
