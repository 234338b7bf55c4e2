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
        // A semicolon or a tab as well: a spreadsheet's import may split fields at either.
        const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                            field.contains(u'\r') || field.contains(u';') || field.contains(u'\t');
        if (quoted) {
            row += '"' + QString(field).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        } else {
            row += field.toUtf8();
        }
    }
    row += '\n';
    return row;
}

namespace {

// Reads CSV text one field at a time, keeping the line it is on for the faults it finds.
class CsvReader {
public:
    explicit CsvReader(const QString& text)
        : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    // The row that begins here, its line break passed; nothing, with the fault, when the
    // text is not CSV.
    std::optional<CsvRow> row();
    const QString& fault() const { return m_fault; }

private:
    std::optional<QString> field();
    std::optional<QString> quotedField();
    std::optional<QString> plainField();
    bool at(QChar c) const { return !atEnd() && m_text[m_at] == c; }
    // A line feed, or a carriage return and line feed, or the end of the text.
    bool atLineEnd() const {
        return atEnd() || at(u'\n') ||
               (at(u'\r') && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n');
    }
    bool atFieldEnd() const { return at(u',') || atLineEnd(); }
    void passLineEnd() {
        if (!atEnd()) {
            m_at += at(u'\r') ? 2 : 1;
            ++m_line;
        }
    }
    std::nullopt_t fail(QString fault) {
        m_fault = std::move(fault);
        return std::nullopt;
    }

    const QString& m_text;
    qsizetype m_at = 0;
    qsizetype m_line = 1;
    QString m_fault;
};

std::optional<CsvRow> CsvReader::row() {
    CsvRow row{m_line, {}};
    for (;;) {
        std::optional<QString> text = field();
        if (!text) {
            return std::nullopt;
        }
        row.fields << *text;
        if (!at(u',')) {
            break;
        }
        ++m_at;
    }
    passLineEnd();
    return row;
}

std::optional<QString> CsvReader::field() {
    return at(u'"') ? quotedField() : plainField();
}

// A field in quotes, where a doubled quote stands for one and line breaks are the field's.
std::optional<QString> CsvReader::quotedField() {
    const qsizetype opened = m_line;
    QString field;
    ++m_at;
    for (;;) {
        if (atEnd()) {
            return fail(QStringLiteral("line %1: a quote is never closed").arg(opened));
        }
        if (at(u'"')) {
            ++m_at;
            if (!at(u'"')) {
                break;
            }
        } else if (at(u'\n')) {
            ++m_line;
        }
        field += m_text[m_at++];
    }
    if (!atFieldEnd()) {
        return fail(QStringLiteral("line %1: text follows a closing quote").arg(m_line));
    }
    return field;
}

// A field without quotes, which may hold neither a quote nor a carriage return.
std::optional<QString> CsvReader::plainField() {
    const qsizetype begin = m_at;
    for (; !atFieldEnd(); ++m_at) {
        if (at(u'"') || at(u'\r')) {
            return fail(
                QStringLiteral("line %1: a stray %2 inside a field")
                    .arg(m_line)
                    .arg(at(u'"') ? QStringLiteral("quote") : QStringLiteral("carriage return")));
        }
    }
    return m_text.sliced(begin, m_at - begin);
}

} // namespace

std::optional<std::vector<CsvRow>> csvRows(QByteArrayView bytes, QString& fault) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        fault = QStringLiteral("it is not UTF-8 text");
        return std::nullopt;
    }
    std::vector<CsvRow> rows;
    CsvReader reader(text);
    while (!reader.atEnd()) {
        std::optional<CsvRow> row = reader.row();
        if (!row) {
            fault = reader.fault();
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace lab
