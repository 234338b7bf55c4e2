// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "csv.h"

#include <QStringDecoder>

namespace lab {

QByteArray csvRow(const QStringList& fields) {
    QByteArray row;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const QString& field = fields[index];
        if (index > 0) {
            row += ',';
        }
        const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                            field.contains(u'\r');
        if (quoted) {
            row += '"' + QString(field).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        } else {
            row += field.toUtf8();
        }
    }
    row += '\n';
    return row;
}

std::optional<std::vector<CsvRow>> csvRows(QByteArrayView bytes, QString& fault) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        fault = QStringLiteral("it is not UTF-8 text");
        return std::nullopt;
    }
    std::vector<CsvRow> rows;
    qsizetype line = 1;
    qsizetype at = 0;
    const qsizetype end = text.size();
    const auto endsLine = [&](qsizetype position) {
        return position == end || text[position] == u'\n' ||
               (text[position] == u'\r' && position + 1 < end && text[position + 1] == u'\n');
    };
    while (at < end) {
        CsvRow row{line, {}};
        while (true) {
            QString field;
            if (text[at] == u'"') {
                const qsizetype opened = line;
                ++at;
                while (true) {
                    if (at == end) {
                        fault = QStringLiteral("line %1: a quote is never closed").arg(opened);
                        return std::nullopt;
                    }
                    if (text[at] == u'"') {
                        if (at + 1 < end && text[at + 1] == u'"') {
                            field += u'"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (text[at] == u'\n') {
                        ++line;
                    }
                    field += text[at++];
                }
                if (at < end && text[at] != u',' && !endsLine(at)) {
                    fault = QStringLiteral("line %1: text follows a closing quote").arg(line);
                    return std::nullopt;
                }
            } else {
                while (at < end && text[at] != u',' && !endsLine(at)) {
                    if (text[at] == u'"' || text[at] == u'\r') {
                        fault = QStringLiteral("line %1: a stray %2 inside a field")
                                    .arg(line)
                                    .arg(text[at] == u'"' ? QStringLiteral("quote")
                                                          : QStringLiteral("carriage return"));
                        return std::nullopt;
                    }
                    field += text[at++];
                }
            }
            row.fields << field;
            if (at < end && text[at] == u',') {
                ++at;
                continue;
            }
            break;
        }
        if (at < end) {
            at += text[at] == u'\r' ? 2 : 1;
            ++line;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace lab
